/*
 * Picks a bar's colour from its channel's threshold, and the indicator's fill and English text
 * from the run state byte.
 */
#include "poll/status_look.h"

#include "platform/core/translatable.h"

TColor bar_color(Channel c, int position) {
    const Threshold& t = *channel(c).threshold;
    return beyond_threshold(c, position) ? t.above : t.below;
}

RunStateLook run_state_look(unsigned char state) {
    switch (state) {
        case '0':
            return {RGB(255, 0, 0), QT_TRANSLATE_NOOP("Panel", "off")};
        case '1':
            return {RGB(0, 128, 0), QT_TRANSLATE_NOOP("Panel", "on")};
        case '2':
            return {RGB(255, 128, 64), QT_TRANSLATE_NOOP("Panel", "blocking")};
        case '3':
            return {RGB(255, 255, 0), QT_TRANSLATE_NOOP("Panel", "overvoltage")};
        default:
            // An unlisted byte still came in an accepted reply, so its text differs from that of
            // no connection though the fill is the same.
            return {clBlack, QT_TRANSLATE_NOOP("Panel", "what")};
    }
}

RunStateLook no_connection_look() {
    return {clBlack, QT_TRANSLATE_NOOP("Panel", "no connection")};
}
