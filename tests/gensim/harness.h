#pragma once
// The simulator as a child process, and the panel's end of its line.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"

namespace gensim_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

class Simulator {
  public:
    // Starts the program with args; its standard error (the trace) goes to a file.
    explicit Simulator(std::vector<std::string> args);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The first line of its output: the path to open.
    const std::string& path() const { return path_; }
    // The next line of its output, or "" when none comes within the wait.
    std::string next_line(Ms wait = 5000ms);
    void signal(int number) const;
    // Its exit code once it has ended, or -1 when it is still running after the wait or
    // ended by a signal.
    int wait_exit(Ms wait = 5000ms);
    std::string trace() const;

  private:
    std::string trace_file_;
    ChildProcess child_;
    std::string out_buffer_;
    std::string path_;
};

// Runs the program to its end and returns its exit code; output and error into out and err.
int run_to_end(const std::vector<std::string>& args, std::string& out, std::string& err);

// A line opened the way the panel opens it: raw, reads that never wait.
class Port {
  public:
    explicit Port(const std::string& path);
    // Takes an open descriptor, such as the master of a pty the test made.
    static Port adopt(int fd);
    Port(Port&& other) noexcept;
    ~Port();

    void send(std::string_view bytes) const;
    // Bytes up to and including the first CR, or whatever came within the wait.
    std::string reply(Ms wait = 2000ms) const;
    // Everything that arrives within the window.
    std::string collect(Ms window) const;
    // One query and its reply.
    std::string ask(std::string_view query) const {
        send(query);
        return reply();
    }
    // Each read up to the CR, with the moment it returned.
    struct Piece {
        Clock::time_point at;
        std::string bytes;
    };
    std::vector<Piece> pieces(Ms wait = 2000ms) const;
    // Waits for the far side to hang up: a read failing or a hang-up from poll.
    bool hung_up(Ms wait) const;
    int fd() const { return fd_; }

  private:
    Port() = default;
    int fd_ = -1;
};

}  // namespace gensim_test
