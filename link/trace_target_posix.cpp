#include "link/trace_target.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file never holds a write up, and sharing its offset keeps lines in order with other
// output. A terminal or pipe gets a new open file description, so that the non-blocking
// mode stays ours.
TraceTarget standard_error() {
    struct stat kind {};
    if (fstat(STDERR_FILENO, &kind) == 0 && S_ISREG(kind.st_mode)) return {STDERR_FILENO, false};
    const int fd = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) return {fd, false};
    return {STDERR_FILENO, true};
}

}  // namespace

TraceTarget open_trace_target(const std::string& target) {
    signal(SIGPIPE, SIG_IGN);
    if (target == "-") return standard_error();
    return {open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0644),
            false};
}

bool trace_has_room(int fd) {
    pollfd room{fd, POLLOUT, 0};
    return poll(&room, 1, 0) == 1 && (room.revents & POLLOUT);
}

bool trace_is_device(int fd, const std::string&, const std::string& device_path) {
    struct stat target {}, device {};
    if (fstat(fd, &target) != 0 || stat(device_path.c_str(), &device) != 0) return false;
    return S_ISCHR(target.st_mode) && S_ISCHR(device.st_mode)
               ? target.st_rdev == device.st_rdev
               : target.st_dev == device.st_dev && target.st_ino == device.st_ino;
}
