/*
 * Turns a message into text of the window's language: the source is translated first and its
 * arguments are filled in after, a message among them by the same route one level down.
 */
#include "platform/window/translated.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

std::string LocalDecimal(std::string text) {
    // The text is the C locale's: at most one full stop, and no grouping.
    const std::string mark = QLocale().decimalPoint().toStdString();
    if (const std::size_t at = text.find('.'); at != std::string::npos) text.replace(at, 1, mark);
    return text;
}

}  // namespace

QString Translated(const char* shown_in, const Message& message) {
    // An argument without a context of its own inherits the one settled here, not the caller's.
    const char* context = message.context ? message.context : shown_in;
    const QString text = QCoreApplication::translate(context, message.text);
    std::vector<std::string> args;
    args.reserve(message.args.size());
    for (const MessageArg& arg : message.args)
        args.push_back(arg.message   ? Translated(context, *arg.message).toStdString()
                       : arg.decimal ? LocalDecimal(arg.text)
                                     : arg.text);
    return QString::fromStdString(filled(text.toStdString(), args));
}

QString DecimalText(double value, int decimals) {
    QLocale locale;
    // Without this option 1234.5 with one decimal would read "1.234,5" in German instead of
    // "1234,5".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}
