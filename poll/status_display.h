#pragma once

#include <span>

#include "platform/window/colors.h"

// The right-hand column: what the poti reply (step 17) and the status reply (step 19) do to
// its bars, boxes and the run-state indicator.

// The bar colour of PB for a position read back from the bar: below 80, or 80 and more.
TColor poti_bar_color(int position);
// The bar colour of PBov for a position read back from the bar: below 750, or 750 and more.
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

// Step 17: an accepted poti reply goes to poti_value, PB and Epoti; anything else changes
// nothing.
void poti_display(std::span<const unsigned char> reply);
// Step 19: an accepted status reply goes to the status stores, the five bars and boxes and the
// run-state indicator; anything else shows "no connection" and keeps the rest.
void status_display(std::span<const unsigned char> reply);
