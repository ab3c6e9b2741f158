/*
 * Keeps one port name in the user's settings and chooses the port at start, where an option given
 * goes before the one kept.
 */
#include "sets/remembered_port.h"

#include <cstdio>
#include <utility>

#include "platform/core/shown_text.h"
#include "sets/user_settings.h"

namespace {

constexpr const char* kKey = "port";

}  // namespace

std::optional<std::string> remembered_port() {
    const auto port = user_setting(kKey);
    if (!port) return std::nullopt;
    // The local 8-bit encoding must match the one in remember_port, or names beyond ASCII would
    // come back changed.
    return port->toLocal8Bit().toStdString();
}

void remember_port(const std::string& port) {
    std::string problem;
    static bool told = false;
    if (!keep_user_setting(kKey, QString::fromLocal8Bit(port.data(), qsizetype(port.size())),
                           problem) &&
        !std::exchange(told, true))
        std::fprintf(stderr, "quorvane: cannot keep the port in %s\n",
                     shown_text(problem).c_str());
}
std::optional<std::string> port_at_start(const std::optional<std::string>& port_option) {
    return port_option ? port_option : remembered_port();
}
