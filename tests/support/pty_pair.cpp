/*
 * Gives the tests a pseudo-terminal, a link that can be moved between terminals, and child
 * processes that probe or hold a tty. PtyPair keeps both sides open: bytes go in and out on the
 * far side, while the port side serves to look at the queue and the exclusive flag. InChild runs a
 * probe such as TryOpen in a fork, so that a dropped capability or an opened descriptor ends with
 * the child. LockHolder talks to its child over two pipes, one to report the hold and one to end
 * it.
 */
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PtyPair::PtyPair() {
    char name[256] = {};
    if (openpty(&far_, &port_side_, name, nullptr, nullptr) != 0) Fail("openpty");
    path_ = name;
    const int flags = fcntl(far_, F_GETFL);
    // With a far side that never blocks, Send and Receive do their waiting in poll.
    if (flags < 0 || fcntl(far_, F_SETFL, flags | O_NONBLOCK) != 0) Fail("fcntl");
}

PtyPair::~PtyPair() {
    if (port_side_ >= 0) {
        // Takes back what a test may have left on the tty, stopped output and exclusive mode,
        // before the descriptor goes.
        tcflow(port_side_, TCOON);
        ioctl(port_side_, TIOCNXCL);
        close(port_side_);
    }
    if (far_ >= 0) close(far_);
}

void PtyPair::Send(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t n = write(far_, bytes.data(), bytes.size());
        if (n < 0 && errno != EAGAIN && errno != EINTR) Fail("write to the far side");
        // A write may take only part of the bytes; the rest goes in the next round. When the queue
        // is full, poll waits up to 100 ms for room.
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
        if (n <= 0) {
            pollfd p{far_, POLLOUT, 0};
            poll(&p, 1, 100);
        }
    }
}

bool PtyPair::WaitQueued(std::size_t count) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        int queued = 0;
        // Counts the waiting bytes without reading them, so they stay there for the port under
        // test.
        if (ioctl(port_side_, FIONREAD, &queued) != 0) Fail("FIONREAD");
        if (static_cast<std::size_t>(queued) >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::string PtyPair::Receive(std::size_t count, int timeout_ms) const {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (got.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd p{far_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the check of the time left, which decides
        // whether to go on.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[512];
        // Never asks for more than is missing, so later bytes stay for the next call. A count of
        // 700 is read as at most 512 and then the rest.
        const std::size_t want = std::min(count - got.size(), sizeof buffer);
        const ssize_t n = read(far_, buffer, want);
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    }
    return got;
}

bool PtyPair::Exclusive() const {
    int exclusive = 0;
    if (ioctl(port_side_, TIOCGEXCL, &exclusive) != 0) Fail("TIOCGEXCL");
    return exclusive != 0;
}

void PtyPair::CloseFar() {
    close(far_);
    // Keeps the destructor from closing the same number again, which might belong to another file
    // by then.
    far_ = -1;
}

PtyLink::PtyLink() {
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char name[] = "/tmp/quorvane-link-XXXXXX";
    if (mkdtemp(name) == nullptr) Fail("mkdtemp");
    folder_ = name;
    path_ = folder_ + "/tty";
}

PtyLink::~PtyLink() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void PtyLink::PointAt(const std::string& target) const {
    const std::string next = path_ + ".next";
    // A leftover of an earlier call would make symlink fail. The new link is made beside the old
    // one and renamed over it, which replaces it in one step.
    unlink(next.c_str());
    if (symlink(target.c_str(), next.c_str()) != 0) Fail("symlink");
    if (rename(next.c_str(), path_.c_str()) != 0) Fail("rename");
}

void PtyLink::Remove() const {
    if (unlink(path_.c_str()) != 0 && errno != ENOENT) Fail("unlink");
}

int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid < 0) Fail("fork");
    // _exit skips the exit handlers and the flushing of buffers that the child has copied from the
    // test process.
    if (pid == 0) _exit(body());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) Fail("waitpid");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int TryOpen(const char* path) {
    // O_NOCTTY keeps the tty from becoming the controlling terminal, and O_NONBLOCK keeps open
    // from waiting for a carrier.
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno;
    close(fd);
    return 0;
}

int TryLock(const char* path) {
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno;
    // The errno is kept before close can change it. Closing the descriptor also gives up a lock
    // that was taken.
    const int result = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    close(fd);
    return result;
}

int DropCapability(int capability) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // This version spreads the capabilities over two 32-bit words. CAP_SYS_ADMIN, number 21, is
    // bit 21 of the first word.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // Reads the current sets first, so that the other capabilities are written back unchanged.
    if (syscall(SYS_capget, &header, data) != 0) return errno;
    data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    // Without the permitted bit the process cannot raise the effective one again.
    data[CAP_TO_INDEX(capability)].permitted &= ~CAP_TO_MASK(capability);
    data[CAP_TO_INDEX(capability)].inheritable &= ~CAP_TO_MASK(capability);
    if (syscall(SYS_capset, &header, data) != 0) return errno;
    return 0;
}

int DropSysAdmin() {
    return DropCapability(CAP_SYS_ADMIN);
}

bool PassesExclusive() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    return (data[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective & CAP_TO_MASK(CAP_SYS_ADMIN)) != 0;
}

LockHolder::LockHolder(const std::string& path, Hold how, const char* program) {
    int ready[2], release[2];
    if (pipe2(ready, O_CLOEXEC) != 0) Fail("pipe");
    if (pipe2(release, O_CLOEXEC) != 0) Fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) Fail("fork");
    if (pid == 0) {
        close(ready[0]);
        // The child must not keep its own copy of this writing end, or its read below would never
        // see the pipe close.
        close(release[1]);
        if (program) prctl(PR_SET_NAME, program);
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const bool taken = how == Hold::lock        ? flock(fd, LOCK_EX | LOCK_NB) == 0
                           : how == Hold::exclusive ? ioctl(fd, TIOCEXCL) == 0
                                                    : true;
        // A failed open counts as not held, also for Hold::open, where taken is true in any case.
        const char held = (fd >= 0 && taken) ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        char done;
        // Blocks until the parent closes its end, which read reports as 0. That also happens when
        // the parent dies, so the child does not outlive it.
        while (read(release[0], &done, 1) < 0 && errno == EINTR) {
        }
        // TIOCEXCL belongs to the tty and outlives the descriptor.
        if (how == Hold::exclusive) ioctl(fd, TIOCNXCL);
        _exit(0);
    }
    pid_ = pid;
    // With this copy closed, a child that dies before it reports ends the read below, and held
    // stays 'n'.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char held = 'n';
    // The constructor returns only after the child's report, so holding() is settled from the
    // start.
    while (read(ready[0], &held, 1) < 0 && errno == EINTR) {
    }
    close(ready[0]);
    holding_ = held == 'y';
}

LockHolder::~LockHolder() {
    // Has to come before waitpid: the child ends only once this pipe is closed.
    close(release_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}
