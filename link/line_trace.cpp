#include "link/line_trace.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

std::string trace_escape(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string trace_line(double milliseconds, std::string_view direction, std::string_view bytes,
                       int step) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.1f ms ", milliseconds);
    std::string line(stamp);
    line.append(direction).append(" ").append(trace_escape(bytes));
    line.append("  (step ").append(std::to_string(step)).append(")\n");
    return line;
}

// A file never holds a write up, and sharing its offset keeps lines in order with other
// output. A terminal or pipe gets a new open file description, so that the non-blocking
// mode stays ours.
int LineTrace::OpenStandardError() {
    struct stat kind {};
    if (fstat(STDERR_FILENO, &kind) == 0 && S_ISREG(kind.st_mode)) return STDERR_FILENO;
    int fd = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) return fd;
    gated_ = true;
    return STDERR_FILENO;
}

void LineTrace::WriteLine(std::string_view direction, std::string_view bytes, int step) {
    if (fd_ < 0) return;
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now() - start_).count();
    const std::string line = trace_line(ms, direction, bytes, step);
    if (gated_) {
        pollfd room{fd_, POLLOUT, 0};
        if (poll(&room, 1, 0) != 1 || !(room.revents & POLLOUT)) return;
    }
    // One write per line keeps lines whole when the target is shared.
    if (write(fd_, line.data(), line.size()) >= 0) return;
    const int error = errno;
    if (error == EAGAIN || error == EINTR) return;
    std::fprintf(stderr, "quorvane: line trace to %s stopped: %s\n", name_.c_str(),
                 std::strerror(error));
    Close();
}

void LineTrace::Open(const std::string& target) {
    Close();
    // A reader that goes away must end the trace, not the program.
    signal(SIGPIPE, SIG_IGN);
    if (target == "-") {
        fd_ = OpenStandardError();
        name_ = "standard error";
    } else {
        // Appended to, never truncated; a FIFO without a reader fails here instead of blocking.
        fd_ = open(target.c_str(),
                   O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            std::fprintf(stderr, "quorvane: cannot open line trace %s: %s\n", target.c_str(),
                         std::strerror(errno));
            return;
        }
        name_ = target;
    }
    start_ = std::chrono::steady_clock::now();
}

void LineTrace::RefuseTarget(const std::string& device_path) {
    struct stat target {
    }, device{};
    if (fd_ < 0 || fstat(fd_, &target) != 0 || stat(device_path.c_str(), &device) != 0) return;
    const bool same = S_ISCHR(target.st_mode) && S_ISCHR(device.st_mode)
                          ? target.st_rdev == device.st_rdev
                          : target.st_dev == device.st_dev && target.st_ino == device.st_ino;
    if (!same) return;
    std::fprintf(stderr, "quorvane: line trace to %s stopped: it is the port %s\n", name_.c_str(),
                 device_path.c_str());
    Close();
}

void LineTrace::Close() {
    if (fd_ > STDERR_FILENO) close(fd_);
    fd_ = -1;
    gated_ = false;
}

void LineTrace::Sent(std::string_view bytes, int step) {
    WriteLine("tx", bytes, step);
}

void LineTrace::Received(std::string_view bytes, int step) {
    if (!bytes.empty()) WriteLine("rx", bytes, step);
}
