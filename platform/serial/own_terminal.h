#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

// The terminal a program runs in is never a line to the generator: writing frames into it
// would scramble the operator's shell, and its settings belong to that shell.

// The controlling terminal's device number from the text of /proc/PID/stat (its tty_nr field),
// or nothing when the process has none or the text cannot be read.
std::optional<dev_t> ControllingTerminal(std::string_view proc_stat);

// Whether the character device numbered rdev is this program's own terminal: /dev/tty, the
// controlling terminal, or a terminal on standard input, output or error.
bool IsOwnTerminal(dev_t rdev);
