#include "poll/status_look.h"

TColor poti_bar_color(int position) {
    return position < 80 ? RGB(0, 128, 64) : RGB(0, 166, 83);
}

TColor ov_bar_color(int position) {
    return position < ov_red_from ? RGB(128, 128, 255) : RGB(255, 0, 0);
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
