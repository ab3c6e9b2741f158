#pragma once

#include <map>
#include <optional>
#include <string>

#include "poll/generator_model.h"

// The port that last connected, kept for the next start in the user's settings:
// $XDG_CONFIG_HOME/quorvane/quorvane.conf (~/.config/quorvane/quorvane.conf), key "port".
// Beside it, groups of settings of the panel's own parts (the MQTT publisher's, "mqtt").

// The port kept; empty for a user who never connected.
std::optional<std::string> remembered_port();
// Keeps the port; a settings file that cannot be written is said once on standard error.
void remember_port(const std::string& port);

// A group's settings, key and text; empty for a group never kept.
std::map<std::string, std::string> remembered_group(const std::string& group);
// Keeps the group as given, in place of what it held.
void remember_group(const std::string& group, const std::map<std::string, std::string>& values);

// What goes into the port box at start: the name given with --port, else the port kept;
// empty for neither, which leaves the box's "COM1".
std::optional<std::string> port_at_start(const std::optional<std::string>& port_option);

// Keeps each port that Connect opens.
class PortMemory : public ModelObserver {
  public:
    void Connected(const std::string& port) override { remember_port(port); }
};
