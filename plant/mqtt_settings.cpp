/*
 * Turns the publisher's settings into key and text and back, and checks them into a connection the
 * client can use. One table of keys serves both directions, so that what as_kept writes is what
 * from_kept looks for. check_connection goes on after a problem and gathers them all, so that the
 * operator sees them together, and gives a connection when none was found.
 */
#include "plant/mqtt_settings.h"

#include <charconv>

namespace {

// Each kept setting by its key.
struct KeptText {
    const char* key;
    std::string MqttSettings::*field;
};
// A text setting added here is both written and read back; keepalive is a number and goes its own
// way. The keys stand in the user's kept settings, so under a renamed key the old value is no
// longer found and the default applies.
constexpr KeptText kTexts[] = {
    {"broker", &MqttSettings::broker},       {"prefix", &MqttSettings::prefix},
    {"name", &MqttSettings::name},           {"ca_file", &MqttSettings::ca_file},
    {"cert_file", &MqttSettings::cert_file}, {"key_file", &MqttSettings::key_file},
    {"user", &MqttSettings::user},           {"password_file", &MqttSettings::password_file},
};
constexpr const char* kKeepalive = "keepalive";

// A prefix may have levels of its own (plant/hall2) but no wildcard and no empty level.
bool ValidPrefix(const std::string& prefix) {
    // The test for empty comes first, since front and back need a character. "plant/hall2" passes;
    // "/plant", "plant/" and "plant//hall2" would each make an empty level.
    if (prefix.empty() || prefix.front() == '/' || prefix.back() == '/') return false;
    if (prefix.find("//") != std::string::npos) return false;
    return prefix.find_first_of("+#") == std::string::npos;
}

}  // namespace

std::map<std::string, std::string> as_kept(const MqttSettings& settings) {
    std::map<std::string, std::string> kept;
    for (const KeptText& t : kTexts)
        kept[t.key] = settings.*t.field;
    kept[kKeepalive] = std::to_string(settings.keepalive);
    return kept;
}

MqttSettings from_kept(const std::map<std::string, std::string>& kept) {
    MqttSettings settings;
    for (const KeptText& t : kTexts)
        if (const auto it = kept.find(t.key); it != kept.end()) settings.*t.field = it->second;
    if (const auto it = kept.find(kKeepalive); it != kept.end()) {
        int value = 0;
        const auto [end, error] =
            std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
        // The whole text must be a number: "15" gives 15, while "15s" stops before the end and an
        // empty text is an error, and both leave the default of 10. The range is left to
        // check_connection.
        if (error == std::errc() && end == it->second.data() + it->second.size())
            settings.keepalive = value;
    }
    return settings;
}

ConnectionCheck check_connection(const MqttSettings& settings, const std::string& name_at_start) {
    ConnectionCheck check;
    auto& problems = check.problems;
    MqttConnection c;
    const BrokerParse broker = parse_broker(settings.broker);
    if (broker.address)
        c.address = *broker.address;
    else
        problems.push_back(broker.problem);
    if (!ValidPrefix(settings.prefix))
        problems.push_back({QT_TRANSLATE_NOOP("Plant",
                                              "the topic prefix '%1' must be levels "
                                              "without '+', '#' or an empty one"),
                            {settings.prefix}});
    // A name from the settings is cleaned here, while name_at_start is used as it comes; either
    // may leave nothing, hence the test after it.
    const std::string name = settings.name.empty() ? name_at_start : topic_safe(settings.name);
    if (name.empty())
        problems.push_back(
            QT_TRANSLATE_NOOP("Plant", "the generator's name has nothing usable in a topic"));
    c.base_topic = settings.prefix + "/" + name;
    // An MQTT broker ends the older connection when a second client comes with the same id, so two
    // panels on one broker need different names.
    c.client_id = "quorvane-" + name;
    if (settings.keepalive < 5 || settings.keepalive > 3600)
        problems.push_back(
            QT_TRANSLATE_NOOP("Plant", "the keep-alive must be from 5 to 3600 seconds"));
    c.keepalive = settings.keepalive;
    if (broker.address && broker.address->tls && settings.ca_file.empty())
        problems.push_back(QT_TRANSLATE_NOOP(
            "Plant", "mqtts:// needs the CA file that signed the broker's certificate"));
    if (!broker.address || !broker.address->tls)
        for (const std::string* file : {&settings.ca_file, &settings.cert_file, &settings.key_file})
            if (!file->empty()) {
                problems.push_back(
                    QT_TRANSLATE_NOOP("Plant", "certificates and keys are for mqtts:// only"));
                // One message serves for all three files.
                break;
            }
    if (settings.cert_file.empty() != settings.key_file.empty())
        problems.push_back(
            QT_TRANSLATE_NOOP("Plant", "the client certificate and its key go together"));
    c.ca_file = settings.ca_file;
    c.cert_file = settings.cert_file;
    c.key_file = settings.key_file;
    c.user = settings.user;
    if (!settings.password_file.empty()) {
        if (settings.user.empty())
            problems.push_back(QT_TRANSLATE_NOOP("Plant", "a password needs a user name"));
        // Read even when the user name is missing, so that a problem with the file is told in the
        // same pass.
        Secret secret = read_secret_file(settings.password_file);
        if (secret.text)
            c.password = std::move(secret.text);
        else
            problems.push_back(secret.problem);
    }
    // While problems stand, c may be half filled, so it is not handed out.
    if (problems.empty()) check.connection = std::move(c);
    return check;
}
