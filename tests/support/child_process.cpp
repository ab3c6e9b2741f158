/*
 * Starts programs with posix_spawn, follows them with waitpid and reads their pipes against a
 * deadline. The constructor turns the two stream descriptions into file actions, spawns, and keeps
 * only the reading ends of pipes. Ended and Wait store the wait status once the child is
 * collected; from then on the stored status answers and the pid is not used again, since the
 * system may give it to another process. The free functions do the same work on a bare pid or
 * descriptor, measuring time on the steady clock.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <thread>

// POSIX leaves this declaration to the program. Passing it on gives the child the parent's
// environment as it stands at the spawn, including earlier setenv calls.
extern char** environ;

namespace {

// The error comes as an argument because the posix_spawn functions return it instead of setting
// errno.
[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Adds to the actions what puts the stream in place; a pipe's reading end goes to *reading.
// An errno value when the pipe cannot be made, else 0.
int Direct(posix_spawn_file_actions_t& actions, const ChildStream& stream, int target, int* reading,
           std::vector<int>& close_after) {
    switch (stream.to) {
        case ChildStream::Target::inherited:
            return 0;
        case ChildStream::Target::nowhere:
            return posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
        case ChildStream::Target::file:
            return posix_spawn_file_actions_addopen(&actions, target, stream.path.c_str(),
                                                    O_WRONLY | O_CREAT | O_TRUNC, 0600);
        case ChildStream::Target::descriptor:
            return posix_spawn_file_actions_adddup2(&actions, stream.fd, target);
        case ChildStream::Target::pipe: {
            int ends[2];
            // Close-on-exec keeps both original ends out of the started program; the copy that
            // dup2 makes on the target does not carry the flag and stays open.
            if (pipe2(ends, O_CLOEXEC) != 0) return errno;
            *reading = ends[0];
            // The writing end must stay open until the spawn has used it, so the caller closes it
            // afterwards.
            close_after.push_back(ends[1]);
            return posix_spawn_file_actions_adddup2(&actions, ends[1], target);
        }
    }
    return 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ChildStream& out, const ChildStream& err)
    : program_(program) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, which must not change before the spawn.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> writing_ends;
    // Actions run in the order added, output before error, so an error stream sent to descriptor 1
    // follows wherever output went.
    int failed = Direct(actions, out, STDOUT_FILENO, &out_, writing_ends);
    if (!failed) failed = Direct(actions, err, STDERR_FILENO, &err_, writing_ends);
    // The program must be given as a path, as posix_spawn does not search PATH.
    if (!failed)
        failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a writing end, a reader of the pipe would never see its end.
    for (int fd : writing_ends)
        close(fd);
    if (failed) {
        // The destructor does not run when a constructor throws, so the reading ends are closed
        // here.
        pid_ = -1;
        for (int fd : {out_, err_})
            if (fd >= 0) close(fd);
        Fail(failed, "cannot start " + program);
    }
}

// May block: a child that ignores SIGTERM is killed only after Wait's default 20 seconds.
ChildProcess::~ChildProcess() {
    Stop();
    for (int fd : {out_, err_})
        if (fd >= 0) close(fd);
}

void ChildProcess::Signal(int number) const {
    // A pid of -1 passed to kill would signal every process the user may signal.
    if (pid_ > 0 && !status_) kill(pid_, number);
}

std::optional<int> ChildProcess::Ended() {
    if (status_ || pid_ <= 0) return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_;
}

int ChildProcess::Wait(std::chrono::milliseconds deadline) {
    if (status_ || pid_ <= 0) return status_.value_or(-1);
    status_ = WaitForChild(pid_, deadline, program_);
    return *status_;
}

int ChildProcess::Stop(int number) {
    // Asking first collects a child that has already ended, so its own status is returned and no
    // signal is sent.
    if (!Ended()) Signal(number);
    return Wait();
}

int WaitForChild(pid_t pid, std::chrono::milliseconds deadline, const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = -1;
    for (;;) {
        // Polled, because waitpid takes no timeout. It gives 0 while the child runs; checking
        // before the deadline means that even a zero deadline looks once.
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) return status;
        if (got < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::fprintf(stderr, "child process %d (%s) still running after %lld ms: killed\n", int(pid),
                 name.c_str(), static_cast<long long>(deadline.count()));
    kill(pid, SIGKILL);
    // Blocks until the killed child is collected, so that no zombie is left.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

bool ReadWithin(int fd, void* bytes, std::size_t n, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    auto* at = static_cast<char*>(bytes);
    std::size_t got = 0;
    while (got < n) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // The time left is worked out anew each round, so the deadline covers the whole read. It
        // is held at 0 or above because a negative timeout makes poll wait for ever.
        const int ready = poll(&p, 1, int(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // Asks only for what is missing: with n at 8 and 5 bytes in, the next read asks for 3 and
        // takes nothing beyond them.
        const ssize_t r = read(fd, at + got, n - got);
        if (r > 0)
            got += std::size_t(r);
        else if (r == 0 || errno != EINTR)
            return false;
    }
    return true;
}

std::string ReadToEnd(int fd, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    std::string text;
    char bytes[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            std::fprintf(stderr, "no end of the stream within %lld ms: read %zu bytes of it\n",
                         static_cast<long long>(deadline.count()), text.size());
            return text;
        }
        // Zero comes once every writing end is closed, so a grandchild that inherited the stream
        // can hold this open after the child has ended.
        const ssize_t n = read(fd, bytes, sizeof bytes);
        if (n > 0)
            text.append(bytes, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            return text;
    }
}
