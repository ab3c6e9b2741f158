#include "poll/status_display.h"

TColor poti_bar_color(int position) {
    return position < 80 ? RGB(0, 128, 64) : RGB(0, 166, 83);
}

TColor ov_bar_color(int position) {
    return position < 750 ? RGB(128, 128, 255) : RGB(255, 0, 0);
}

RunStateLook run_state_look(unsigned char) {
    return {clBlack, "what"};
}

RunStateLook no_connection_look() {
    return {clBlack, "no connection"};
}

void poti_display(std::span<const unsigned char>) {}

void status_display(std::span<const unsigned char>) {}
