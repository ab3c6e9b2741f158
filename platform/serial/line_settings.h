#pragma once

#include <termios.h>

// The fixed line of the generator link, applied to an open terminal descriptor: 19200 baud
// both ways, 8 data bits, no parity, one stop bit, no flow control, raw both ways, reads that
// never wait. Each returns 0 on success or the OS error number of the failing call.

// Sets every flag explicitly and reads the settings back, since tcsetattr reports success when
// any one change applied; a setting the driver did not take is EINVAL.
int ApplyLineSettings(int fd);

// Holds DTR and RTS off. A terminal without modem lines (a pseudo-terminal) is no failure.
int DropModemLines(int fd);

// What a line was set to before the port changed it, so that the port can give it back as it
// found it: the settings, and DTR and RTS where the line has modem lines.
struct SavedLine {
    termios settings{};
    bool has_modem_lines = false;
    int modem_lines = 0;
};

// Takes the line's settings and modem lines as they are now.
int SaveLine(int fd, SavedLine& saved);
// Puts them back as far as the device lets it; a device that has gone takes nothing.
void RestoreLine(int fd, const SavedLine& saved);
