#include "poll/frame_names.h"

#include "link/line_trace.h"
#include "poll/descriptions.h"

namespace {

// The caption of the window's label for a letter of the wire; the version and the status have
// none of their own.
const char* Caption(char letter) {
    if (parameter_index(letter) >= 0) return parameter(letter).caption;
    if (letter == 't') return channel(Channel::poti).caption;
    if (letter == 'S') return "Version";
    if (letter == '?') return "Status";
    return nullptr;
}

}  // namespace

std::string frame_name(const Frame& frame) {
    const char* caption = Caption(frame.letter);
    switch (frame.kind) {
        case FrameKind::query:
            if (caption) return std::string(caption) + " query";
            break;
        case FrameKind::setting:
            if (parameter_index(frame.letter) >= 0) return std::string(caption) + " setting";
            break;
    }
    return trace_escape(frame.bytes);
}
