#include "sets/port_memory.h"

#include <cstdio>
#include <utility>

#include <QSettings>

#include "platform/core/path_text.h"

namespace {

// Named here rather than taken from the application object, so that they are the same in
// every program and test that reads them.
constexpr const char* kOrganisation = "quorvane";
constexpr const char* kApplication = "quorvane";
constexpr const char* kKey = "port";

}  // namespace

std::optional<std::string> remembered_port() {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                             kApplication);
    const QVariant port = settings.value(kKey);
    if (!port.isValid()) return std::nullopt;
    return PathBytes(port.toString());
}

void remember_port(const std::string& port) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(kKey, PathText(port));
    settings.sync();
    static bool told = false;
    if (settings.status() != QSettings::NoError && !std::exchange(told, true))
        std::fprintf(stderr, "quorvane: cannot keep the port in %s\n",
                     PathBytes(settings.fileName()).c_str());
}

std::map<std::string, std::string> remembered_group(const std::string& group) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.beginGroup(QString::fromStdString(group));
    std::map<std::string, std::string> values;
    for (const QString& key : settings.childKeys())
        values[key.toStdString()] = settings.value(key).toString().toStdString();
    return values;
}

void remember_group(const std::string& group, const std::map<std::string, std::string>& values) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.remove(QString::fromStdString(group));
    settings.beginGroup(QString::fromStdString(group));
    for (const auto& [key, value] : values)
        settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        std::fprintf(stderr, "quorvane: cannot keep the %s settings in %s\n", group.c_str(),
                     settings.fileName().toLocal8Bit().constData());
}

std::optional<std::string> port_at_start(const std::optional<std::string>& port_option) {
    return port_option ? port_option : remembered_port();
}
