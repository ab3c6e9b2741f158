#include "poll/frame_names.h"

#include "link/frames.h"
#include "link/line_trace.h"
#include "poll/descriptions.h"

namespace {

// The caption of the window's label for a letter of the wire; the status has none of its own.
const char* Caption(char letter) {
    if (parameter_index(letter) >= 0) return parameter(letter).caption;
    if (letter == 't') return channel(Channel::poti).caption;
    if (letter == '?') return "Status";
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
