#pragma once

#include "platform/core/colors.h"

// How the right-hand column shows the live status: the colours that follow a value and the
// look of the run-state indicator.

// The bar colour of PB for a position read back from the bar: below 80, or 80 and more.
TColor poti_bar_color(int position);
// The output voltage from which PBov shows red.
inline constexpr int ov_red_from = 750;
// The bar colour of PBov for a position read back from the bar: below ov_red_from, or from it.
TColor ov_bar_color(int position);

// The run-state indicator: the fill of Sh and the text of Lerr.
struct RunStateLook {
    TColor fill;
    const char* text;
};
// For the run state byte of an accepted status reply.
RunStateLook run_state_look(unsigned char state);
// For a status step whose read was not accepted.
RunStateLook no_connection_look();
