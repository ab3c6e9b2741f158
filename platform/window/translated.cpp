#include "platform/window/translated.h"

#include <QCoreApplication>

QString Translated(const char* shown_in, const Message& message) {
    const char* context = message.context ? message.context : shown_in;
    const QString text = QCoreApplication::translate(context, message.text);
    std::vector<std::string> args;
    args.reserve(message.args.size());
    for (const MessageArg& arg : message.args)
        args.push_back(arg.message ? Translated(context, *arg.message).toStdString() : arg.text);
    return QString::fromStdString(filled(text.toStdString(), args));
}
