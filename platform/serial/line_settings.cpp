#include "platform/serial/line_settings.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>

namespace {

// The flags that are ours to decide; the rest of each word keeps the driver's value.
constexpr tcflag_t kInputMask = IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR | IGNCR |
                                ICRNL | IUCLC | IXON | IXANY | IXOFF | IMAXBEL | IUTF8;
constexpr tcflag_t kOutputMask = OPOST;
constexpr tcflag_t kControlMask =
    CSIZE | CSTOPB | CREAD | PARENB | PARODD | CMSPAR | CLOCAL | CRTSCTS;
constexpr tcflag_t kControlWanted = CS8 | CREAD | CLOCAL;
constexpr tcflag_t kLocalMask =
    ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | ECHOCTL | ECHOKE | IEXTEN | TOSTOP;

// What a terminal without modem lines, such as a pseudo-terminal, answers a modem-line call.
bool NoModemLines(int code) {
    return code == ENOTTY || code == EINVAL;
}

bool Matches(const termios& t) {
    return (t.c_iflag & kInputMask) == 0 && (t.c_oflag & kOutputMask) == 0 &&
           (t.c_cflag & kControlMask) == kControlWanted && (t.c_lflag & kLocalMask) == 0 &&
           t.c_cc[VMIN] == 0 && t.c_cc[VTIME] == 0 && cfgetispeed(&t) == B19200 &&
           cfgetospeed(&t) == B19200;
}

}  // namespace

int ApplyLineSettings(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return errno;
    t.c_iflag &= ~kInputMask;
    t.c_oflag &= ~kOutputMask;
    t.c_cflag = (t.c_cflag & ~kControlMask) | kControlWanted;
    t.c_lflag &= ~kLocalMask;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, B19200) != 0 || cfsetospeed(&t, B19200) != 0) return errno;
    if (tcsetattr(fd, TCSANOW, &t) != 0) return errno;

    termios back{};
    if (tcgetattr(fd, &back) != 0) return errno;
    return Matches(back) ? 0 : EINVAL;
}

int DropModemLines(int fd) {
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIC, &lines) == 0) return 0;
    const int code = errno;
    return NoModemLines(code) ? 0 : code;
}

int SaveLine(int fd, SavedLine& saved) {
    if (tcgetattr(fd, &saved.settings) != 0) return errno;
    int lines = 0;
    saved.has_modem_lines = ioctl(fd, TIOCMGET, &lines) == 0;
    if (const int code = errno; !saved.has_modem_lines && !NoModemLines(code)) return code;
    saved.modem_lines = lines & (TIOCM_DTR | TIOCM_RTS);
    return 0;
}

void RestoreLine(int fd, const SavedLine& saved) {
    tcsetattr(fd, TCSANOW, &saved.settings);
    // The port only ever drops DTR and RTS, so raising those that were up restores both.
    if (saved.has_modem_lines && saved.modem_lines != 0) ioctl(fd, TIOCMBIS, &saved.modem_lines);
}
