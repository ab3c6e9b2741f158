#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace {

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
            if (pipe2(ends, O_CLOEXEC) != 0) return errno;
            *reading = ends[0];
            close_after.push_back(ends[1]);
            return posix_spawn_file_actions_adddup2(&actions, ends[1], target);
        }
    }
    return 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ChildStream& out, const ChildStream& err) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> writing_ends;
    int failed = Direct(actions, out, STDOUT_FILENO, &out_, writing_ends);
    if (!failed) failed = Direct(actions, err, STDERR_FILENO, &err_, writing_ends);
    if (!failed)
        failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : writing_ends)
        close(fd);
    if (failed) {
        pid_ = -1;
        for (int fd : {out_, err_})
            if (fd >= 0) close(fd);
        Fail(failed, "cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
    for (int fd : {out_, err_})
        if (fd >= 0) close(fd);
}

void ChildProcess::Signal(int number) const {
    if (pid_ > 0 && !status_) kill(pid_, number);
}

std::optional<int> ChildProcess::Ended() {
    if (status_ || pid_ <= 0) return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_;
}

int ChildProcess::Wait() {
    if (status_ || pid_ <= 0) return status_.value_or(-1);
    int status = -1;
    while (waitpid(pid_, &status, 0) < 0)
        if (errno != EINTR) return -1;
    status_ = status;
    return status;
}

int ChildProcess::Stop(int number) {
    if (!Ended()) Signal(number);
    return Wait();
}

std::string ReadToEnd(int fd) {
    std::string text;
    char bytes[4096];
    for (ssize_t n; (n = read(fd, bytes, sizeof bytes)) != 0;) {
        if (n > 0)
            text.append(bytes, std::size_t(n));
        else if (errno != EINTR)
            break;
    }
    return text;
}
