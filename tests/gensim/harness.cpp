/*
 * Runs the simulator as a child process and talks to it over the terminal path it prints.
 * Simulator reads that path from the child's first output line and sends the error output to a
 * temporary file for trace(). Port opens the path raw and non-blocking, and its readers wait in
 * poll. The timed loops compute one deadline at the start, so many small reads share a single
 * limit. A timeout is reported by the return value, while failures in opening or writing throw.
 */
#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace gensim_test {
namespace {

[[noreturn]] void fail(const std::string& what) {
    // Takes the current errno, so it has to be called right after the system call that failed.
    throw std::system_error(errno, std::generic_category(), what);
}

int remaining_ms(Clock::time_point end) {
    auto left = std::chrono::duration_cast<Ms>(end - Clock::now()).count();
    // poll takes a negative timeout as waiting without end, so a passed deadline must give 0. The
    // cast drops fractions: 0.4 ms left also gives 0.
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string temporary_file() {
    char name[] = "/tmp/gensim-test-XXXXXX";
    // mkstemp creates the file and fills the X's in name; the path is all that is needed, and the
    // caller removes the file.
    int fd = mkstemp(name);
    if (fd < 0) fail("mkstemp");
    close(fd);
    return name;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int exit_code(int status) {
    // A child ended by a signal has no exit code and gives -1, the same value wait_exit returns on
    // a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Members are built in the order the class declares them, so trace_file_ must be declared before
// child_, which is started with its name.
Simulator::Simulator(std::vector<std::string> args)
    : trace_file_(temporary_file()),
      child_(GENSIM_PATH, args, ChildStream::Pipe(), ChildStream::File(trace_file_)) {
    path_ = next_line();
    if (path_.empty()) {
        std::string why = trace();
        throw std::runtime_error("the simulator printed no path; its error output: " + why);
    }
}

Simulator::~Simulator() {
    // SIGKILL cannot be caught, so a simulator that hangs or ignores other signals ends as well.
    child_.Stop(SIGKILL);
    unlink(trace_file_.c_str());
}

// Looks in out_buffer_ before it waits, so a line read earlier comes at once. Bytes after the
// newline stay for the next call: a read of "one\ntw" returns "one" and keeps "tw". An empty
// result means a timeout, the end of the output, an error or an empty line.
std::string Simulator::next_line(Ms wait) {
    const auto end = Clock::now() + wait;
    for (;;) {
        if (auto eol = out_buffer_.find('\n'); eol != std::string::npos) {
            std::string line = out_buffer_.substr(0, eol);
            out_buffer_.erase(0, eol + 1);
            return line;
        }
        pollfd pfd{child_.output(), POLLIN, 0};
        if (poll(&pfd, 1, remaining_ms(end)) <= 0) return "";
        char bytes[256];
        ssize_t n = read(child_.output(), bytes, sizeof bytes);
        if (n <= 0) return "";
        out_buffer_.append(bytes, static_cast<size_t>(n));
    }
}

void Simulator::signal(int number) const {
    child_.Signal(number);
}

int Simulator::wait_exit(Ms wait) {
    const auto end = Clock::now() + wait;
    std::optional<int> status;
    // The child is asked before the clock, so even a wait of zero notices one that has already
    // ended.
    while (!(status = child_.Ended())) {
        if (Clock::now() >= end) return -1;
        std::this_thread::sleep_for(10ms);
    }
    return exit_code(*status);
}

std::string Simulator::trace() const {
    return contents(trace_file_);
}

int run_to_end(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::string out_file = temporary_file(), err_file = temporary_file();
    // Wait has no time limit here, so the arguments must make the program end by itself. Output
    // goes to files because a full pipe that nobody reads would block the child.
    const int status =
        ChildProcess(GENSIM_PATH, args, ChildStream::File(out_file), ChildStream::File(err_file))
            .Wait();
    out = contents(out_file);
    err = contents(err_file);
    unlink(out_file.c_str());
    unlink(err_file.c_str());
    return exit_code(status);
}

Port::Port(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) fail("open " + path);
    termios t{};
    if (tcgetattr(fd_, &t) < 0) fail("tcgetattr " + path);
    // Raw mode turns off echo and the translation of carriage returns, which end the replies and
    // must arrive unchanged.
    cfmakeraw(&t);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &t) < 0) fail("tcsetattr " + path);
}

// Takes over the descriptor: the Port returned closes it. Non-blocking mode is added to the flags
// already set.
Port Port::adopt(int fd) {
    Port port;
    port.fd_ = fd;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return port;
}

// The -1 left behind keeps the moved-from Port from closing the descriptor that now belongs to
// this one.
Port::Port(Port&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Port::~Port() {
    if (fd_ >= 0) close(fd_);
}

void Port::send(std::string_view bytes) const {
    if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) fail("write");
}

// Keeps each read as a piece of its own with its arrival time, so that a test can see delays and
// gaps. It stops at the first piece holding a carriage return; on a timeout it returns what has
// come so far.
std::vector<Port::Piece> Port::pieces(Ms wait) const {
    std::vector<Piece> pieces;
    const auto end = Clock::now() + wait;
    while (pieces.empty() || pieces.back().bytes.find('\r') == std::string::npos) {
        pollfd pfd{fd_, POLLIN, 0};
        if (poll(&pfd, 1, remaining_ms(end)) <= 0) break;
        char bytes[256];
        ssize_t n = read(fd_, bytes, sizeof bytes);
        if (n < 0 && errno == EAGAIN) continue;
        if (n <= 0) break;
        pieces.push_back({Clock::now(), std::string(bytes, static_cast<size_t>(n))});
    }
    return pieces;
}

std::string Port::reply(Ms wait) const {
    std::string all;
    for (const Piece& piece : pieces(wait))
        all += piece.bytes;
    return all;
}

// Goes on past a carriage return until the window closes, so it can also show that nothing more
// came. The end of the stream or a read error ends it early.
std::string Port::collect(Ms window) const {
    std::string all;
    const auto end = Clock::now() + window;
    while (Clock::now() < end) {
        pollfd pfd{fd_, POLLIN, 0};
        if (poll(&pfd, 1, remaining_ms(end)) <= 0) continue;
        char bytes[256];
        ssize_t n = read(fd_, bytes, sizeof bytes);
        if (n > 0) all.append(bytes, static_cast<size_t>(n));
        if (n == 0 || (n < 0 && errno != EAGAIN)) break;
    }
    return all;
}

bool Port::hung_up(Ms wait) const {
    const auto end = Clock::now() + wait;
    do {
        pollfd pfd{fd_, POLLIN, 0};
        if (poll(&pfd, 1, remaining_ms(end)) > 0) {
            if (pfd.revents & (POLLHUP | POLLERR)) return true;
            // Waiting bytes are read and thrown away, so a caller that still needs them must fetch
            // them first. EIO is how Linux reports a pseudoterminal whose other side has closed.
            char bytes[256];
            if (read(fd_, bytes, sizeof bytes) < 0 && errno == EIO) return true;
        }
    } while (Clock::now() < end);
    return false;
}

}  // namespace gensim_test
