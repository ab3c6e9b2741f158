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

#include "platform/core/shown_text.h"
#include "platform/serial/device_path.h"
#include "platform/serial/line_settings.h"
#include "platform/serial/no_line.h"
#include "platform/serial/open_failure.h"
#include "platform/serial/own_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// What the failure of a call that opens or stats the device means to the operator.
OpenProblem ProblemOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
        case ENODEV:
        case ENXIO:
            return OpenProblem::missing;
        case EACCES:
        case EPERM:
            return OpenProblem::permission;
        case EBUSY:
            return OpenProblem::busy;
        default:
            return OpenProblem::other;
    }
}

ssize_t ReadNow(int fd, void* buffer, std::size_t count) {
    ssize_t n;
    do
        n = ::read(fd, buffer, count);
    while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

// Here, where the saved line is a complete type.
TComPort::TComPort() = default;

TComPort::~TComPort() {
    Close();
}

std::string TComPort::Label() const {
    // The name is the operator's or the command line's: any bytes at all.
    const std::string path = shown_text(DevicePath(port_)), name = shown_text(port_);
    return name == path ? path : name + " (" + path + ")";
}

void TComPort::FailOpen(OpenProblem problem, int code, const char* step) {
    // A failed open must not disturb whoever else holds the line: no flush here, and the
    // exclusive flag is cleared only when we were the ones who set it. Settings are given back
    // only when we had taken the line.
    if (fd_ >= 0) {
        if (saved_) RestoreLine(fd_, *saved_);
        if (exclusive_) ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }
    fd_ = -1;
    exclusive_ = false;
    saved_.reset();
    // Looking for a holder reads through /proc, some milliseconds of the window's thread: worth
    // it for the operator's Connect, not for the quiet tries of a connected port to open again
    // a device that went away.
    const std::string path = DevicePath(port_);
    const OpenFailure failure = Connected()
                                    ? OpenFailure{problem, code, path, {}, std::nullopt, step}
                                    : DescribeOpenFailure(problem, code, path, step);
    throw EComPort(PortUse::open, Label(), OpenFailureReason(failure), code);
}

void TComPort::OpenDevice() {
    const std::string path = DevicePath(port_);
    if (path.empty())
        throw EComPort(QT_TRANSLATE_NOOP("Errors", "Cannot open a port without a name"), ENOENT,
                       QT_TRANSLATE_NOOP("Errors", "no port name"));

    // Only a character device is ever opened, so a typed path to a file, a directory or a pipe
    // is never touched; a character device that is not a terminal is refused after the open.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int code = errno;
        FailOpen(ProblemOf(code), code);
    }
    if (!S_ISCHR(st.st_mode)) FailOpen(OpenProblem::not_serial, ENOTTY);
    if (IsOwnTerminal(st.st_rdev)) FailOpen(OpenProblem::own_terminal, EBUSY);
    if (const char* kind = NoLineKind(st.st_rdev)) FailOpen(OpenProblem::not_a_line, ENOTTY, kind);
    // Programs that take no exclusive use of the line, minicom among them, announce it by a
    // lock file.
    if (LockFileHolder(path, DefaultLockFolders())) FailOpen(OpenProblem::busy, EBUSY);

    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        FailOpen(ProblemOf(code), code);
    }
    fd_ = fd;

    termios probe{};
    if (tcgetattr(fd_, &probe) != 0) {
        const int code = errno;
        FailOpen(code == ENOTTY || code == EINVAL ? OpenProblem::not_serial : ProblemOf(code),
                 code);
    }

    // Root passes TIOCEXCL, so the lock is what keeps a second copy of this program out.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) FailOpen(OpenProblem::busy, code);
        FailOpen(OpenProblem::other, code, QT_TRANSLATE_NOOP("Errors", "locking the device"));
    }
    // Our open passed TIOCEXCL only because we are privileged: someone else holds the line.
    int held = 0;
    if (ioctl(fd_, TIOCGEXCL, &held) == 0 && held != 0) FailOpen(OpenProblem::busy, EBUSY);
    if (ioctl(fd_, TIOCEXCL) != 0)
        FailOpen(OpenProblem::other, errno,
                 QT_TRANSLATE_NOOP("Errors", "taking it for this program"));
    exclusive_ = true;

    auto saved = std::make_unique<SavedLine>();
    if (const int code = SaveLine(fd_, *saved); code != 0)
        FailOpen(OpenProblem::other, code,
                 QT_TRANSLATE_NOOP("Errors", "reading the line settings"));
    saved_ = std::move(saved);
    if (const int code = ApplyLineSettings(fd_); code != 0)
        FailOpen(OpenProblem::other, code, QT_TRANSLATE_NOOP("Errors", "setting the line"));
    if (const int code = DropModemLines(fd_); code != 0)
        FailOpen(OpenProblem::other, code, QT_TRANSLATE_NOOP("Errors", "dropping DTR and RTS"));
    comes_back_ = !PseudoTerminalNumber(path);
}

void TComPort::FailRead(int code) {
    throw EComPort(PortUse::read, Label(), verbatim(std::strerror(code)), code);
}

void TComPort::FailWrite(int code, const Message& reason) {
    throw EComPort(PortUse::write, Label(), reason.empty() ? verbatim(std::strerror(code)) : reason,
                   code);
}

EComPort TComPort::NotOpen(PortUse use) const {
    return EComPort(use, Label(), kPortNotOpen, EBADF);
}

int TComPort::ReadSome(void* buffer, std::size_t count) {
    if (!EnsureDevice()) FailRead(ENODEV);
    const ssize_t n = ReadNow(fd_, buffer, count);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && errno != EAGAIN) {
        const int code = errno;
        if (DeviceGone(code)) Lose();
        FailRead(code);
    }

    // With VMIN = 0 a device that has gone (unplugged, far side closed) also reads 0 bytes,
    // so an empty read asks about the line's state. A hang-up is the read failing; poll() itself
    // failing, or calling our descriptor invalid, is the state query failing.
    pollfd p{fd_, POLLIN, 0};
    int r;
    do
        r = ::poll(&p, 1, 0);
    while (r < 0 && errno == EINTR);
    if (r < 0) FailRead(errno);
    if (p.revents & POLLNVAL) FailRead(EBADF);
    if (p.revents & (POLLHUP | POLLERR)) {
        Lose();
        FailRead(EIO);
    }
    return 0;
}

int TComPort::ReadQuietly(void* buffer, std::size_t count) {
    const ssize_t n = ReadNow(fd_, buffer, count);
    return n > 0 ? static_cast<int>(n) : 0;
}

void TComPort::ClearInput() {
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

int TComPort::WriteStr(const std::string& text) {
    if (!Connected()) throw NotOpen(PortUse::write);
    if (!EnsureDevice()) FailWrite(ENODEV);
    const auto start = Clock::now();
    const auto deadline = start + WriteBudget(text.size());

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
            FailWrite(code);
        }

        // The queue is full or the line stopped: wait for room until the deadline. A frame cut
        // short must not reach the generator later as garbage, so what the line did not take is
        // dropped, and the write has failed.
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            tcflush(fd_, TCOFLUSH);
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            FailWrite(ETIMEDOUT, SlowLine(done, text.size(), took.count()));
        }
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(
            &p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        if (r < 0 && errno != EINTR) FailWrite(errno);
        if (r > 0 && (p.revents & POLLNVAL)) FailWrite(EBADF);
        if (r > 0 && (p.revents & (POLLHUP | POLLERR))) {
            Lose();
            FailWrite(EIO);
        }
    }
    return static_cast<int>(done);
}

void TComPort::Release() {
    // Flush first: a UART's close would otherwise wait for pending output to drain. The line
    // gets its own settings back before it is free for others. On a device that has gone these
    // calls fail at once, and the descriptor is closed all the same.
    tcflush(fd_, TCIOFLUSH);
    if (saved_) RestoreLine(fd_, *saved_);
    saved_.reset();
    if (exclusive_) ioctl(fd_, TIOCNXCL);
    flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    exclusive_ = false;
}
