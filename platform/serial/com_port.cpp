#include "platform/serial/com_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/serial/device_path.h"
#include "platform/serial/line_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// The panel shows the read messages to the operator; their texts are fixed.
EComPort ReadFailed(int code) {
    return EComPort("ReadFile function failed (win error code: " + std::to_string(code) + ")",
                    code);
}
EComPort StateFailed(int code) {
    return EComPort("ClearCommError function failed (win error code: " + std::to_string(code) + ")",
                    code);
}
EComPort OpenFailed(const std::string& port, const std::string& why, int code) {
    return EComPort("Unable to open com port " + port + ": " + why +
                        " (error code: " + std::to_string(code) + ")",
                    code);
}
EComPort WriteFailed(int code) {
    return EComPort("WriteFile function failed (win error code: " + std::to_string(code) + ")",
                    code);
}

// The errors of a device that has gone for good: its handle will never work again.
bool DeviceGone(int code) {
    return code == EIO || code == ENXIO || code == ENODEV;
}

// A pseudo-terminal's own path, not a link to it. Its number goes to the next pseudo-terminal
// that anyone opens, so what turns up under that path later is somebody else's line.
bool PseudoTerminalNumber(const std::string& path) {
    constexpr unsigned kFirstSlaveMajor = 136, kLastSlaveMajor = 143;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
           major(st.st_rdev) >= kFirstSlaveMajor && major(st.st_rdev) <= kLastSlaveMajor;
}

}  // namespace

TComPort::~TComPort() {
    Close();
}

void TComPort::SetPort(const std::string& name) {
    if (name == port_) return;
    port_ = name;
    if (!Connected()) return;
    Close();
    Open();
}

void TComPort::FailOpen(const std::string& what, int code) {
    // A failed open must not disturb whoever else holds the line: no flush here, and the
    // exclusive flag is cleared only when we were the ones who set it.
    if (exclusive_) ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
    exclusive_ = false;
    throw OpenFailed(port_, what, code);
}

void TComPort::Open() {
    if (Connected()) return;
    OpenDevice();
    open_ = true;
}

void TComPort::OpenDevice() {
    const std::string path = DevicePath(port_);
    if (path.empty()) throw OpenFailed(port_, "no port name", ENOENT);

    // Only a character device is ever opened, so a typed path to a file, a directory or a pipe
    // is never touched; a character device that is not a terminal is refused after the open.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int code = errno;
        throw OpenFailed(port_, std::strerror(code), code);
    }
    if (!S_ISCHR(st.st_mode)) throw OpenFailed(port_, "not a terminal", ENOTTY);

    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw OpenFailed(port_, std::strerror(code), code);
    }
    fd_ = fd;

    termios probe{};
    if (tcgetattr(fd_, &probe) != 0) FailOpen("not a terminal", errno);

    // Root passes TIOCEXCL, so the lock is what keeps a second copy of this program out.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) FailOpen("in use by another program", errno);
    // Our open passed TIOCEXCL only because we are privileged: someone else holds the line.
    int held = 0;
    if (ioctl(fd_, TIOCGEXCL, &held) == 0 && held != 0)
        FailOpen("in use by another program", EBUSY);
    if (ioctl(fd_, TIOCEXCL) != 0) FailOpen("cannot take it exclusively", errno);
    exclusive_ = true;

    if (const int code = ApplyLineSettings(fd_); code != 0) FailOpen("line settings refused", code);
    if (const int code = DropModemLines(fd_); code != 0) FailOpen("modem lines refused", code);
    comes_back_ = !PseudoTerminalNumber(path);
}

void TComPort::SetReopenInterval(int ms) {
    reopen_interval_ = std::chrono::milliseconds(std::max(ms, 0));
}

void TComPort::FailRead(const EComPort& error) {
    if (read_failing_) throw EAbort(error.Message());
    read_failing_ = true;
    throw error;
}

void TComPort::Lose() {
    Release();
    // The device has only just gone: the first try to open it again waits one interval.
    last_open_attempt_ = Clock::now();
}

bool TComPort::Reopen() {
    if (!comes_back_) return false;
    const auto now = Clock::now();
    if (now - last_open_attempt_ < reopen_interval_) return false;
    last_open_attempt_ = now;
    try {
        OpenDevice();
    } catch (const EComPort&) {
        return false;
    }
    return true;
}

int TComPort::Read(void* buffer, int count) {
    if (!Connected()) throw ReadFailed(EBADF);
    if (count <= 0) return 0;
    if (fd_ < 0 && !Reopen()) FailRead(ReadFailed(ENODEV));

    ssize_t n;
    do
        n = ::read(fd_, buffer, static_cast<size_t>(count));
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        read_failing_ = false;
        return static_cast<int>(n);
    }
    if (n < 0 && errno != EAGAIN) {
        const int code = errno;
        if (DeviceGone(code)) Lose();
        FailRead(ReadFailed(code));
    }

    // With VMIN = 0 a device that has gone (unplugged, far side closed) also reads 0 bytes,
    // so an empty read asks about the line's state. A hang-up is the read failing; poll() itself
    // failing, or calling our descriptor invalid, is the state query failing.
    pollfd p{fd_, POLLIN, 0};
    int r;
    do
        r = ::poll(&p, 1, 0);
    while (r < 0 && errno == EINTR);
    if (r < 0) FailRead(StateFailed(errno));
    if (p.revents & POLLNVAL) FailRead(StateFailed(EBADF));
    if (p.revents & (POLLHUP | POLLERR)) {
        Lose();
        FailRead(ReadFailed(EIO));
    }
    read_failing_ = false;
    return 0;
}

void TComPort::SetWriteTimeouts(int constant_ms, int per_byte_ms) {
    write_constant_ms_ = std::max(constant_ms, 0);
    write_per_byte_ms_ = std::max(per_byte_ms, 0);
}

int TComPort::WriteStr(const std::string& text) {
    if (!Connected()) throw WriteFailed(EBADF);
    // A device that went away is looked for here too: a write step that fails before its
    // read must not keep the line from coming back.
    if (fd_ < 0 && !Reopen()) throw WriteFailed(ENODEV);
    const auto budget = std::chrono::milliseconds(static_cast<long long>(write_constant_ms_) +
                                                  static_cast<long long>(write_per_byte_ms_) *
                                                      static_cast<long long>(text.size()));
    const auto deadline = Clock::now() + budget;

    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            const int code = errno;
            if (DeviceGone(code)) Lose();
            throw WriteFailed(code);
        }

        // The queue is full or the line stopped: wait for room until the deadline, which ends
        // the write with what was handed on so far.
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) break;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(wait, 1000000)));
        if (r < 0 && errno != EINTR) throw WriteFailed(errno);
        if (r > 0 && (p.revents & POLLNVAL)) throw WriteFailed(EBADF);
        if (r > 0 && (p.revents & (POLLHUP | POLLERR))) {
            Lose();
            throw WriteFailed(EIO);
        }
    }
    return static_cast<int>(done);
}

void TComPort::Close() {
    if (fd_ >= 0) Release();
    open_ = false;
    read_failing_ = false;
}

void TComPort::Release() {
    // Flush first: a UART's close would otherwise wait for pending output to drain. On a device
    // that has gone these calls fail at once, and the descriptor is closed all the same.
    tcflush(fd_, TCIOFLUSH);
    if (exclusive_) ioctl(fd_, TIOCNXCL);
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    exclusive_ = false;
}
