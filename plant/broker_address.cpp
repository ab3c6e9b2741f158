/*
 * Turns the operator's broker text into host, port and TLS flag and back, and builds names fit for
 * one topic level. The parser takes off the scheme, then one closing slash, then splits host from
 * port; the first fault found returns at once with a message and no address. No state is kept
 * between calls.
 */
#include "plant/broker_address.h"

#include <charconv>

namespace {

constexpr std::string_view kPlain = "mqtt://", kTls = "mqtts://";

bool SafeByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

BrokerParse Problem(Message why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

std::string BrokerAddress::Text() const {
    const bool v6 = host.find(':') != std::string::npos;
    return std::string(tls ? kTls : kPlain) + (v6 ? "[" + host + "]" : host) + ":" +
           std::to_string(port);
}

BrokerParse parse_broker(std::string_view text) {
    BrokerAddress address;
    if (text.substr(0, kTls.size()) == kTls) {
        address.tls = true;
        text.remove_prefix(kTls.size());
    } else if (text.substr(0, kPlain.size()) == kPlain) {
        text.remove_prefix(kPlain.size());
    } else {
        return Problem(QT_TRANSLATE_NOOP(
            "Plant", "the broker must be given as mqtt://host:port or mqtts://host:port"));
    }
    // Only one slash goes: "host//" keeps the other and is refused by the host check below.
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    std::string_view port;
    bool has_port = false;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return Problem(QT_TRANSLATE_NOOP("Plant", "the broker's address lacks its ']'"));
        address.host = std::string(text.substr(1, close - 1));
        text.remove_prefix(close + 1);
        if (!text.empty()) {
            if (text.front() != ':')
                return Problem(QT_TRANSLATE_NOOP("Plant", "the broker's port must follow a ':'"));
            port = text.substr(1);
            has_port = true;
        }
    } else {
        // Without a colon, substr up to npos takes the whole text as the host. For "::1" the host
        // is empty and the port ":1", so the bracket test must come before the empty-host test to
        // give the more useful message.
        const std::size_t colon = text.find(':');
        address.host = std::string(text.substr(0, colon));
        has_port = colon != std::string_view::npos;
        if (has_port) port = text.substr(colon + 1);
        if (port.find(':') != std::string_view::npos)
            return Problem(
                QT_TRANSLATE_NOOP("Plant", "an IPv6 address goes in brackets: mqtt://[::1]:1883"));
    }
    if (address.host.empty())
        return Problem(QT_TRANSLATE_NOOP("Plant", "the broker's host name is missing"));
    for (char c : address.host)
        if (c == '/' || c == '@' || c == ' ' || c == '?' || c == '#')
            return Problem({QT_TRANSLATE_NOOP("Plant", "the broker's host name holds a '%1'"),
                            {std::string(1, c)}});
    // has_port tells "host", which gets the default port, from "host:", whose empty port is
    // refused below.
    if (!has_port) {
        address.port = address.tls ? 8883 : 1883;
        return {address, {}};
    }
    unsigned value = 0;
    // from_chars stops at the first byte that is no digit, so "1883x" is caught by comparing end.
    // Parsing into an unsigned lets 65536 be refused instead of wrapping to 0 in the 16-bit port.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 ||
        value > 65535)
        return Problem(
            QT_TRANSLATE_NOOP("Plant", "the broker's port must be a number from 1 to 65535"));
    address.port = std::uint16_t(value);
    return {address, {}};
}

std::string topic_safe(std::string_view text) {
    std::string safe;
    bool gap = false;
    for (char c : text) {
        if (!SafeByte(c)) {
            gap = true;
            continue;
        }
        // The '_' waits for the next safe byte, which is why a run at either end leaves none: " a
        // b " becomes "a_b".
        if (gap && !safe.empty()) safe += '_';
        gap = false;
        safe += c;
    }
    return safe;
}

std::string default_generator_name(std::string_view host_name, std::string_view port) {
    const std::size_t slash = port.find_last_of("/\\");
    if (slash != std::string_view::npos) port.remove_prefix(slash + 1);
    const std::string host = topic_safe(host_name), line = topic_safe(port);
    if (host.empty()) return line.empty() ? "generator" : line;
    return line.empty() ? host : host + "-" + line;
}
