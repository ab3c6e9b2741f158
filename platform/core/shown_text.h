#pragma once

#include <string>
#include <string_view>

// Text that came from outside (a port name, a file name, bytes from the line) made safe to
// show, log or write: valid UTF-8 stays as it is, while control characters (C0, DEL and C1,
// which a terminal takes as commands: ESC]2;... sets its title, a newline forges a line of
// its own) and bytes that are not UTF-8 become \x and two upper-case hex digits, each byte.
std::string shown_text(std::string_view text);
