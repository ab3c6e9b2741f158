#include "poll/frame_names.h"

#include "link/line_trace.h"
#include "poll/descriptions.h"

namespace {

// The caption of the window's label for a letter of the wire; the version and the status have
// none of their own.
const char* Caption(char letter) {
    if (parameter_index(letter) >= 0) return parameter(letter).caption;
    if (letter == 't') return channel(Channel::poti).caption;
    if (letter == 'S') return QT_TRANSLATE_NOOP("Panel", "Version");
    if (letter == '?') return QT_TRANSLATE_NOOP("Panel", "Status");
    return nullptr;
}

}  // namespace

Message frame_name(const Frame& frame) {
    const char* caption = Caption(frame.letter);
    switch (frame.kind) {
        case FrameKind::query:
            if (caption)
                return {QT_TRANSLATE_NOOP("Errors", "%1 query"), {Message(caption).In("Panel")}};
            break;
        case FrameKind::setting:
            if (parameter_index(frame.letter) >= 0)
                return {QT_TRANSLATE_NOOP("Errors", "%1 setting"), {Message(caption).In("Panel")}};
            break;
    }
    return verbatim(trace_escape(frame.bytes));
}

Message action_title(Action action) {
    // The names are the buttons' captions, literals marked where the buttons are made.
    return Message(action_name(action).data()).In("Panel");
}
