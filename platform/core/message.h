#pragma once
// A text that the window shows in the operator's language and a file or a log keeps in
// English: its English source, marked for the translation tools where it is written
// (QT_TRANSLATE_NOOP with the context the window translates it in), and the arguments that
// fill its %1, %2, ... An argument is a text as it stands (a name, a number, a library's
// reason), or a message of its own, translated in the same context as the one it fills unless
// it names its own (a parameter's caption, marked where the window's captions are).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/translatable.h"

struct Message;

struct MessageArg {
    MessageArg(std::string text) : text(std::move(text)) {}
    MessageArg(const char* text) : text(text) {}
    MessageArg(Message message);
    // A number with a fractional part, written with a full stop ("2.5"): the window shows it
    // with its language's decimal mark.
    static MessageArg Decimal(std::string text);

    std::string text;
    std::shared_ptr<const Message> message;  // set for a message of its own
    bool decimal = false;

    bool operator==(const MessageArg& other) const;
};

struct Message {
    Message() = default;
    // text is a literal: it outlives every message made of it.
    Message(const char* text, std::vector<MessageArg> args = {})
        : text(text), args(std::move(args)) {}

    const char* text = "";
    std::vector<MessageArg> args;
    const char* context = nullptr;  // where text was marked, if not where the message is shown

    // The message with the context its text was marked in.
    Message In(const char* marked) const {
        Message message = *this;
        message.context = marked;
        return message;
    }

    bool empty() const { return *text == '\0'; }
    bool operator==(const Message& other) const {
        return std::string_view(text) == other.text && args == other.args;
    }
    // The message in English, as files and logs keep it.
    std::string English() const;
};

// A text from outside as a message: a value as a file has it, the system's or a library's own
// words, a frame's bytes. It stands as it is in every language.
inline Message verbatim(std::string text) {
    return {"%1", {std::move(text)}};
}

// text with %1 to %9 replaced by args[0] to args[8] in one pass, so that an argument holding a
// "%2" stays as it is; a %n without its argument stays too.
std::string filled(std::string_view text, const std::vector<std::string>& args);
