/*
 * Chooses colours and words for the live status from a bar position or a state byte, without
 * touching a widget.
 */
#include "poll/status_look.h"

TColor bar_color(Channel c, int position) {
    // Pass only a channel that has a threshold: the pointer is dereferenced without a check.
    const Threshold& t = *channel(c).threshold;
    return beyond_threshold(c, position) ? t.above : t.below;
}

RunStateLook run_state_look(unsigned char state) {
    switch (state) {
        case '0':
            return {RGB(255, 0, 0), "off"};
        case '1':
            return {RGB(0, 128, 0), "on"};
        case '2':
            return {RGB(255, 128, 64), "blocking"};
        case '3':
            return {RGB(255, 255, 0), "overvoltage"};
        default:
            return {clBlack, "what"};
    }
}

RunStateLook no_connection_look() {
    return {clBlack, "no connection"};
}
