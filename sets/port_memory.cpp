/*
 * Keeps short texts in the user's settings between starts: the port under one key, and groups of
 * key and text. Reading and writing hand a lambda to the user settings functions, which run it on
 * the QSettings. A failed write is told on standard error and not returned to the caller.
 */
#include "sets/port_memory.h"

#include <cstdio>
#include <utility>

#include <QSettings>

#include "platform/core/path_text.h"
#include "platform/core/shown_text.h"
#include "sets/user_settings.h"

namespace {

constexpr const char* kKey = "port";

// Says the first failure to keep a setting on standard error; the panel goes on without it.
void TellNotKept(const char* what, const std::string& problem) {
    // One flag serves the port and the groups alike: after a failure told for the port, a later
    // one for a group stays silent.
    static bool told = false;
    if (!std::exchange(told, true))
        std::fprintf(stderr, "quorvane: cannot keep the %s in %s\n", what,
                     shown_text(problem).c_str());
}

}  // namespace

std::optional<std::string> remembered_port() {
    std::optional<std::string> port;
    read_user_settings([&](const QSettings& settings) {
        const QVariant value = settings.value(kKey);
        // A missing key gives an invalid QVariant, so the port stays empty instead of becoming an
        // empty text.
        if (value.isValid()) port = PathBytes(value.toString());
    });
    return port;
}

void remember_port(const std::string& port) {
    std::string problem;
    if (!change_user_settings([&](QSettings& settings) { settings.setValue(kKey, PathText(port)); },
                              problem))
        TellNotKept("port", problem);
}

std::map<std::string, std::string> remembered_group(const std::string& group) {
    std::map<std::string, std::string> values;
    read_user_settings([&](const QSettings& settings) {
        // The keys come with their path: for the group "mqtt", "mqtt/x" loses 4 + 1 characters and
        // is returned as "x".
        for (const QString& key : settings.allKeys())
            if (key.startsWith(QString::fromStdString(group) + "/"))
                values[key.mid(qsizetype(group.size()) + 1).toStdString()] =
                    settings.value(key).toString().toStdString();
    });
    return values;
}

void remember_group(const std::string& group, const std::map<std::string, std::string>& values) {
    std::string problem;
    if (!change_user_settings(
            [&](QSettings& settings) {
                // Removed first, so that keys no longer in values do not survive; and before
                // beginGroup, after which the name would be taken relative to the group.
                settings.remove(QString::fromStdString(group));
                settings.beginGroup(QString::fromStdString(group));
                for (const auto& [key, value] : values)
                    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
                settings.endGroup();
            },
            problem))
        TellNotKept((group + " settings").c_str(), problem);
}

// Presence alone decides: an option given as empty text still wins over the port kept.
std::optional<std::string> port_at_start(const std::optional<std::string>& port_option) {
    return port_option ? port_option : remembered_port();
}
