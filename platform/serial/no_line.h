#pragma once

#include <sys/types.h>

// Terminals of the computer itself that are no line to a generator, whatever name leads to
// them: the pseudo-terminal multiplexer (every open makes a new master that nobody listens on),
// the system console and the virtual terminals (frames would go to the screen).

// What the character device numbered rdev is, for the operator ("the system console", marked
// in context "Errors"); nullptr for any other device.
const char* NoLineKind(dev_t rdev);
