#pragma once

#include <termios.h>

// Puts one side of a pseudo-terminal into raw mode with reads that never wait, so bytes
// pass through it unchanged.
inline void MakeRaw(int fd) {
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
}
