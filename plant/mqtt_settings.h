#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plant/broker_address.h"

// What the publisher is told: off while the broker is empty. Kept in the user's settings
// beside the remembered port (as_kept, from_kept); the command line can give each one for a
// run. The password is never kept here, only the file it is read from.
struct MqttSettings {
    // mqtt://host:port or mqtts://host:port; empty for no publishing.
    std::string broker;
    std::string prefix = "quorvane";
    // The generator's level of the topics; empty for default_generator_name.
    std::string name;
    // For TLS: the CA that signed the broker's certificate (required), and the panel's own
    // certificate and key when the broker asks for one.
    std::string ca_file, cert_file, key_file;
    std::string user;
    // A file holding the password on its first line, readable by its owner alone.
    std::string password_file;
    // Seconds between the panel's signs of life: a panel that falls silent for one and a half
    // of them is taken for gone and its status turns "offline".
    int keepalive = 10;

    bool enabled() const { return !broker.empty(); }
    bool operator==(const MqttSettings&) const = default;
};

// The settings as key and text, for the settings file, and back; a key missing keeps the
// default.
std::map<std::string, std::string> as_kept(const MqttSettings& settings);
MqttSettings from_kept(const std::map<std::string, std::string>& kept);

// What a connection needs, checked and read: the broker's address, the topics' base
// (prefix/name) and the password.
struct MqttConnection {
    BrokerAddress address;
    std::string base_topic;
    std::string client_id;
    std::string ca_file, cert_file, key_file, user;
    std::optional<std::string> password;
    int keepalive = 10;
};

// The connection for enabled settings, or every problem found, in words ("the password file
// /home/op/pw is readable by others (mode 0644): chmod 600 it"). name_at_start is the
// generator's name when the settings give none.
struct ConnectionCheck {
    std::optional<MqttConnection> connection;
    std::vector<Message> problems;  // texts of the context "Plant"
};
ConnectionCheck check_connection(const MqttSettings& settings, const std::string& name_at_start);

// The first line of a file that only its owner may read, or why it is refused.
struct Secret {
    std::optional<std::string> text;
    Message problem;
};
Secret read_secret_file(const std::string& path);
