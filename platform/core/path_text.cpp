/*
 * Converts between Qt's strings and UTF-8 bytes in both directions, keeping no state.
 */
#include "platform/core/path_text.h"

#include <QString>

std::string PathBytes(const QString& path) {
    return path.toUtf8().toStdString();
}

QString PathText(std::string_view path) {
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}
