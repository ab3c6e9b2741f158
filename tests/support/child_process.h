#pragma once

#include <signal.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where one of a child's standard streams goes.
struct ChildStream {
    enum class Target { inherited, nowhere, pipe, file, descriptor };
    Target to = Target::inherited;
    std::string path;  // a file, created or emptied
    int fd = -1;       // a descriptor of the parent's

    static ChildStream Nowhere() { return {Target::nowhere, {}, -1}; }
    // A pipe whose reading end the parent holds.
    static ChildStream Pipe() { return {Target::pipe, {}, -1}; }
    static ChildStream File(std::string path) { return {Target::file, std::move(path), -1}; }
    static ChildStream Descriptor(int fd) { return {Target::descriptor, {}, fd}; }
};

// A program started as a child process, with its standard output and error where asked and
// its standard input the parent's. One that still runs when the object goes is ended with
// SIGTERM and waited for. The tests, the benchmarks and the soak start every program so.
class ChildProcess {
  public:
    // Throws std::system_error when the program cannot be started.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const ChildStream& out = {}, const ChildStream& err = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The reading ends of the streams that go to a pipe; -1 for the others.
    int output() const { return out_; }
    int error() const { return err_; }

    // Sends the signal while it has not been waited for.
    void Signal(int number) const;
    // Its wait status once it has ended; none while it runs.
    std::optional<int> Ended();
    // Waits for it to end; its wait status.
    int Wait();
    // Sends the signal when it still runs and waits for it to end; its wait status.
    int Stop(int number = SIGTERM);

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    int out_ = -1;
    int err_ = -1;
};

// Whatever comes from the descriptor until its end.
std::string ReadToEnd(int fd);
