#include "platform/window/desktop.h"

#include <QApplication>
#include <QIcon>
#include <QString>

void SetApplicationIcon(const std::string& path) {
    QApplication::setWindowIcon(QIcon(QString::fromStdString(path)));
}

void SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}
