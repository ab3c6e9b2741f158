#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/message.h"

// Where the connection to the broker stands, as the client tells it.
struct BrokerState {
    enum class Kind {
        // Between Connect and the broker's answer.
        connecting,
        connected,
        // The broker could not be reached or would not have the panel: reason says why.
        refused,
        // A connection that stood has ended: reason says why.
        lost,
    };
    Kind kind = Kind::connecting;
    Message reason;  // in context "Plant"; the library's own words as its arguments
    // After refused or lost: the wait before the next try.
    std::chrono::seconds retry{0};
    // Dropped since the publisher started, because the broker was away or slow.
    std::uint64_t dropped_readings = 0, dropped_others = 0;
};

// The line the window shows (a text of the context "Plant"): "MQTT connected to
// mqtt://plant:1883", "MQTT refused: Connection Refused: not authorised.; next try in 8 s",
// with what was dropped. The library's reason stays in its own words.
Message broker_state_text(const BrokerState& state, const std::string& broker);

// The wait before the next try after this one: 1 s doubling to at most 60 s.
std::chrono::seconds next_retry(std::chrono::seconds wait);
