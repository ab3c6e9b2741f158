#include "bench/line_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>

#include "bench/monotonic.h"
#include "bench/real_time.h"
#include "tests/support/raw_tty.h"

namespace {

// Log record: time, direction, length, bytes.
void Log(std::FILE* log, std::int64_t ns, bool from_panel, const char* bytes, std::uint16_t n) {
    const unsigned char dir = from_panel;
    std::fwrite(&ns, sizeof ns, 1, log);
    std::fwrite(&dir, 1, 1, log);
    std::fwrite(&n, sizeof n, 1, log);
    std::fwrite(bytes, 1, n, log);
}

void WriteAll(int fd, const char* bytes, ssize_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, bytes, size_t(n));
        if (w < 0) {
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, 100) <= 0)
                return;  // a stalled peer loses the bytes, as a line would
            continue;
        }
        bytes += w;
        n -= w;
    }
}

// The panel's bytes travel as on a 19200-baud line, 10 bits a byte: each chunk reaches the
// simulator when its last byte would have, and the line carries one byte at a time. The
// simulator paces its own replies.
constexpr std::int64_t kByteNs = 10 * 1000000000LL / 19200;

struct InFlight {
    std::int64_t due;
    std::string bytes;
};

[[noreturn]] void Relay(int panel_far, int simulator, int control, const std::string& log_path) {
    std::FILE* log = std::fopen(log_path.c_str(), "wb");
    if (!log) _exit(1);
    MakeRealTime(0);
    pollfd fds[3] = {{panel_far, POLLIN, 0}, {simulator, POLLIN, 0}, {control, POLLIN, 0}};
    std::deque<InFlight> in_flight;
    std::int64_t line_free = 0;
    char bytes[512];
    for (;;) {
        int wait_ms = -1;
        if (!in_flight.empty()) {
            const std::int64_t left = in_flight.front().due - monotonic_ns();
            wait_ms = left <= 0 ? 0 : int((left + 999999) / 1000000);
        }
        if (poll(fds, 3, wait_ms) < 0) continue;
        if (fds[2].revents) break;
        while (!in_flight.empty() && in_flight.front().due <= monotonic_ns()) {
            const std::string& chunk = in_flight.front().bytes;
            WriteAll(simulator, chunk.data(), ssize_t(chunk.size()));
            in_flight.pop_front();
        }
        for (int side = 0; side < 2; ++side) {
            if (!fds[side].revents) continue;
            const ssize_t n = read(fds[side].fd, bytes, sizeof bytes);
            if (n <= 0) {
                // A side that hung up is not looked at again, or poll would spin on it.
                if (fds[side].revents & (POLLHUP | POLLERR)) fds[side].fd = -1;
                continue;
            }
            const std::int64_t now = monotonic_ns();
            if (side == 0) {
                // A frame counts from the moment it reaches the line.
                Log(log, now, true, bytes, std::uint16_t(n));
                line_free = std::max(line_free, now) + n * kByteNs;
                in_flight.push_back({line_free, std::string(bytes, std::size_t(n))});
            } else {
                // A reply counts from the moment it is handed to the panel.
                WriteAll(panel_far, bytes, n);
                Log(log, monotonic_ns(), false, bytes, std::uint16_t(n));
            }
        }
    }
    std::fclose(log);
    _exit(0);
}

}  // namespace

LineRelay::LineRelay(const std::string& simulator_line, const std::string& log_path)
    : log_path_(log_path) {
    int far = -1, port_side = -1;
    char name[256] = {};
    if (openpty(&far, &port_side, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    panel_line_ = name;
    const int simulator = open(simulator_line.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (simulator < 0) throw std::runtime_error("cannot open " + simulator_line);
    MakeRaw(simulator);
    MakeRaw(port_side);
    fcntl(far, F_SETFL, fcntl(far, F_GETFL) | O_NONBLOCK);
    int control[2];
    if (pipe(control) != 0) throw std::runtime_error("pipe");

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        // The port side stays open here, so the pseudo-terminal never hangs up while the
        // panel opens and closes it.
        close(control[1]);
        Relay(far, simulator, control[0], log_path_);
    }
    close(control[0]);
    control_ = control[1];
    close(far);
    close(port_side);
    close(simulator);
}

LineRelay::~LineRelay() {
    if (pid_ > 0) Finish();
}

std::vector<LineChunk> LineRelay::Finish() {
    std::vector<LineChunk> chunks;
    if (pid_ <= 0) return chunks;
    close(control_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    std::FILE* log = std::fopen(log_path_.c_str(), "rb");
    if (!log) return chunks;
    LineChunk chunk;
    unsigned char dir = 0;
    std::uint16_t n = 0;
    while (std::fread(&chunk.ns, sizeof chunk.ns, 1, log) == 1 &&
           std::fread(&dir, 1, 1, log) == 1 && std::fread(&n, sizeof n, 1, log) == 1) {
        chunk.from_panel = dir != 0;
        chunk.bytes.resize(n);
        if (std::fread(chunk.bytes.data(), 1, n, log) != n) break;
        chunks.push_back(chunk);
    }
    std::fclose(log);
    std::remove(log_path_.c_str());
    return chunks;
}
