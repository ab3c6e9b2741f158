#pragma once

#include "platform/core/colors.h"
#include "poll/descriptions.h"

// How the right-hand column shows the live status: the colours that follow a value and the
// look of the run-state indicator.

// The bar colour of a channel with a threshold (PB, PBov) for a position read back from its
// bar: the colour below the threshold, or the one from it on.
TColor bar_color(Channel c, int position);

// The run-state indicator: the fill of Sh and the text of Lerr.
struct RunStateLook {
    TColor fill;
    const char* text;  // the English source; the window translates it
};
// For the run state byte of an accepted status reply.
RunStateLook run_state_look(unsigned char state);
// For a status step whose read was not accepted.
RunStateLook no_connection_look();
