#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/message.h"

// Where the broker listens, as the operator writes it: mqtt://host:port for a plain
// connection, mqtts://host:port for TLS. The port may be left out (1883, 8883); an IPv6
// address goes in brackets: mqtt://[::1]:1883.
struct BrokerAddress {
    bool tls = false;
    std::string host;
    std::uint16_t port = 0;

    // Back in the operator's form, with the port always written.
    std::string Text() const;
};

// The address, or why the text is none: the reason in words for the settings dialog and
// standard error.
struct BrokerParse {
    std::optional<BrokerAddress> address;
    Message problem;  // a text of the context "Plant"
};
BrokerParse parse_broker(std::string_view text);

// A text made safe as one level of a topic: letters, digits, '-', '_' and '.' stay, every other
// run of bytes becomes one '_', and none is left at either end. "bench PC/ttyUSB0" ->
// "bench_PC_ttyUSB0". Empty when nothing safe is left.
std::string topic_safe(std::string_view text);

// The generator's name when none is set: the host's name and the port's last path element,
// made topic-safe: "benchpc-ttyUSB0", "BENCH7-COM3".
std::string default_generator_name(std::string_view host_name, std::string_view port);
