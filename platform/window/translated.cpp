#include "platform/window/translated.h"

#include <QCoreApplication>

QString Translated(const char* context, const Message& message) {
    const QString text = QCoreApplication::translate(context, message.text);
    return QString::fromStdString(filled(text.toStdString(), message.args));
}
