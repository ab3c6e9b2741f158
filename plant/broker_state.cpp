#include "plant/broker_state.h"

#include <algorithm>

std::string broker_state_text(const BrokerState& state, const std::string& broker) {
    std::string text;
    const std::string retry = "; next try in " + std::to_string(state.retry.count()) + " s";
    switch (state.kind) {
        case BrokerState::Kind::connecting: text = "MQTT connecting to " + broker; break;
        case BrokerState::Kind::connected: text = "MQTT connected to " + broker; break;
        case BrokerState::Kind::refused: text = "MQTT refused: " + state.reason + retry; break;
        case BrokerState::Kind::lost: text = "MQTT lost: " + state.reason + retry; break;
    }
    if (state.dropped_readings + state.dropped_others > 0)
        text += " (dropped: " + std::to_string(state.dropped_readings) + " readings, " +
                std::to_string(state.dropped_others) + " others)";
    return text;
}

std::chrono::seconds next_retry(std::chrono::seconds wait) {
    return std::clamp(wait * 2, std::chrono::seconds(1), std::chrono::seconds(60));
}
