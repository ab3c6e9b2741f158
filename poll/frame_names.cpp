#include "poll/frame_names.h"

#include <array>

#include "link/frames.h"
#include "link/line_trace.h"
#include "poll/generator_model.h"

namespace {

struct Quantity {
    char letter;
    const char* caption;
};

// The captions of the window's labels for the letters of the wire.
constexpr std::array<Quantity, 10> kQuantities{{
    {'f', "Frequency"},
    {'p', "Power"},
    {'w', "PWM period"},
    {'m', "PWM ratio"},
    {'s', "Fast sweeping"},
    {'d', "Sweeping"},
    {'r', "Tracking range"},
    {'u', "Ultrasonic power"},
    {'t', "Poti"},
    {'?', "Status"},
}};

const char* Caption(char letter) {
    for (const Quantity& q : kQuantities)
        if (q.letter == letter) return q.caption;
    return nullptr;
}

}  // namespace

std::string frame_name(std::string_view frame) {
    for (Action action : {Action::write, Action::start, Action::stop})
        if (frame == action_frame(action)) return std::string(action_name(action));
    if (frame == query_version) return "Version query";
    const char* caption = frame.size() > 4 ? Caption(frame[3]) : nullptr;
    if (!caption || frame.back() != '\r') return trace_escape(frame);
    if (frame.substr(0, 3) == "%05" && frame.size() == 5) return std::string(caption) + " query";
    if (frame.substr(0, 3) == "#05" && parameter_index(frame[3]) >= 0)
        return std::string(caption) + " setting";
    return trace_escape(frame);
}
