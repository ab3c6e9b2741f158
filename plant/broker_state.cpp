/*
 * Words the connection's state for the window and works out the pause between tries. Both
 * functions depend on their arguments alone; the caller keeps the current wait and passes it back
 * in.
 */
#include "plant/broker_state.h"

#include <algorithm>

Message broker_state_text(const BrokerState& state, const std::string& broker) {
    // Each state with and without what was dropped, whole, for the translation.
    const bool dropped = state.dropped_readings + state.dropped_others > 0;
    // A new kind needs a case that sets both the text and the first argument. Without one the text
    // stays empty and the counts below move up to %1.
    const char* text = "";
    std::vector<MessageArg> args;
    switch (state.kind) {
        case BrokerState::Kind::connecting:
            text = dropped ? QT_TRANSLATE_NOOP("Plant",
                                               "MQTT connecting to %1 (dropped: %2 "
                                               "readings, %3 others)")
                           : QT_TRANSLATE_NOOP("Plant", "MQTT connecting to %1");
            args = {broker};
            break;
        case BrokerState::Kind::connected:
            text = dropped ? QT_TRANSLATE_NOOP("Plant",
                                               "MQTT connected to %1 (dropped: %2 "
                                               "readings, %3 others)")
                           : QT_TRANSLATE_NOOP("Plant", "MQTT connected to %1");
            args = {broker};
            break;
        case BrokerState::Kind::refused:
            text = dropped ? QT_TRANSLATE_NOOP("Plant",
                                               "MQTT refused: %1; next try in %4 s "
                                               "(dropped: %2 readings, %3 others)")
                           : QT_TRANSLATE_NOOP("Plant", "MQTT refused: %1; next try in %4 s");
            args = {state.reason};
            break;
        case BrokerState::Kind::lost:
            text = dropped ? QT_TRANSLATE_NOOP("Plant",
                                               "MQTT lost: %1; next try in %4 s "
                                               "(dropped: %2 readings, %3 others)")
                           : QT_TRANSLATE_NOOP("Plant", "MQTT lost: %1; next try in %4 s");
            args = {state.reason};
            break;
    }
    // These follow the case's own argument, so their order fixes the placeholders: %2 readings, %3
    // others, %4 seconds. They are added for every kind, though the shorter texts name fewer of
    // them.
    args.push_back(std::to_string(state.dropped_readings));
    args.push_back(std::to_string(state.dropped_others));
    args.push_back(std::to_string(state.retry.count()));
    return {text, std::move(args)};
}

// Waits run 1, 2, 4, 8, 16, 32, then 60, as 64 is cut to the upper bound, and stay there. The
// lower bound lifts a wait of 0 to 1, which doubling alone would leave at 0.
std::chrono::seconds next_retry(std::chrono::seconds wait) {
    return std::clamp(wait * 2, std::chrono::seconds(1), std::chrono::seconds(60));
}
