/*
 * Builds a message's English text by rendering nested messages first, then putting the results in
 * place of the numbered marks.
 */
#include "platform/core/message.h"

MessageArg::MessageArg(Message message)
    : message(std::make_shared<const Message>(std::move(message))) {}

MessageArg MessageArg::Decimal(std::string text) {
    MessageArg arg(std::move(text));
    arg.decimal = true;
    return arg;
}

bool MessageArg::operator==(const MessageArg& other) const {
    // An argument holding a message never equals one holding plain text.
    if (!message || !other.message)
        return !message && !other.message && text == other.text && decimal == other.decimal;
    return *message == *other.message;
}

std::string Message::English() const {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const MessageArg& arg : args)
        texts.push_back(arg.message ? arg.message->English() : arg.text);
    return filled(text, texts);
}

std::string filled(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%3" gives n = 2. "%0" wraps round to a huge n, and a % at the very end gets
        // args.size(), so both stay as written.
        const std::size_t n = i + 1 < text.size() ? std::size_t(text[i + 1] - '1') : args.size();
        if (text[i] == '%' && n < 9 && n < args.size()) {
            out += args[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
