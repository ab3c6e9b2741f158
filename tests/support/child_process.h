#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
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
    // Waits for it to end; its wait status. One still running after the deadline is killed
    // (SIGKILL), said on standard error, and its status is that of the kill: no test waits
    // for ever on a program that does not end.
    int Wait(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // Sends the signal when it still runs and waits for it to end; its wait status.
    int Stop(int number = SIGTERM);

  private:
    std::string program_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    int out_ = -1;
    int err_ = -1;
};

// The wait status of a child process (a fork of the test's own, say) once it has ended. One still
// running after the deadline is killed (SIGKILL) and named on standard error.
int WaitForChild(pid_t pid, std::chrono::milliseconds deadline = std::chrono::seconds(20),
                 const std::string& name = "forked");
// Reads exactly n bytes within the deadline; false at an end, an error or the deadline.
bool ReadWithin(int fd, void* bytes, std::size_t n,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));
// Whatever comes from the descriptor until its end, or until the deadline, which is said on
// standard error.
std::string ReadToEnd(int fd, std::chrono::milliseconds deadline = std::chrono::seconds(20));
