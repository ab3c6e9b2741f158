#include "bench/simulator_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

SimulatorProcess::SimulatorProcess(const std::string& program,
                                   const std::vector<std::string>& options,
                                   const std::string& trace_path) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     trace_path.empty() ? "/dev/null" : trace_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{program};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    stdout_ = out[0];
    if (failed) {
        close(stdout_);
        throw std::runtime_error("cannot start " + program);
    }
    char c;
    pollfd ready{stdout_, POLLIN, 0};
    while (poll(&ready, 1, 5000) == 1 && read(stdout_, &c, 1) == 1 && c != '\n')
        path_ += c;
    if (path_.empty()) {
        Stop();
        throw std::runtime_error(program + " printed no line path");
    }
}

SimulatorProcess::~SimulatorProcess() {
    Stop();
}

int SimulatorProcess::Stop() {
    int status = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (stdout_ >= 0) close(stdout_);
    stdout_ = -1;
    return status;
}

std::string SimulatorBesideMe() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvane-gensim")
        .string();
}
