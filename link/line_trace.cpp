#include "link/line_trace.h"

#include <errno.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "link/trace_target.h"

namespace {

struct Trace {
    int fd = -1;
    bool gated = false;
    std::string name;
    std::string target;  // as given: "-" or the file's path
    std::chrono::steady_clock::time_point start;
};

Trace trace;

void write_line(std::string_view direction, std::string_view bytes, int step) {
    if (trace.fd < 0) return;
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now() - trace.start).count();
    const std::string line = trace_line(ms, direction, bytes, step);
    if (trace.gated && !trace_has_room(trace.fd)) return;
    // One write per line keeps lines whole when the target is shared.
    if (write(trace.fd, line.data(), line.size()) >= 0) return;
    const int error = errno;
    if (error == EAGAIN || error == EINTR) return;
    std::fprintf(stderr, "quorvane: line trace to %s stopped: %s\n", trace.name.c_str(),
                 std::strerror(error));
    close_line_trace();
}

}  // namespace

std::string trace_escape(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string trace_line(double milliseconds, std::string_view direction, std::string_view bytes,
                       int step) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.1f ms ", milliseconds);
    std::string line(stamp);
    line.append(direction).append(" ").append(trace_escape(bytes));
    line.append("  (step ").append(std::to_string(step)).append(")\n");
    return line;
}

void open_line_trace(const std::string& target) {
    close_line_trace();
    const TraceTarget opened = open_trace_target(target);
    if (opened.fd < 0) {
        std::fprintf(stderr, "quorvane: cannot open line trace %s: %s\n", target.c_str(),
                     std::strerror(errno));
        return;
    }
    trace.fd = opened.fd;
    trace.gated = opened.gated;
    trace.name = target == "-" ? "standard error" : target;
    trace.target = target;
    trace.start = std::chrono::steady_clock::now();
}

bool line_trace_open() {
    return trace.fd >= 0;
}

void refuse_trace_to(const std::string& device_path) {
    if (trace.fd < 0 || !trace_is_device(trace.fd, trace.target, device_path)) return;
    std::fprintf(stderr, "quorvane: line trace to %s stopped: it is the port %s\n",
                 trace.name.c_str(), device_path.c_str());
    close_line_trace();
}

void close_line_trace() {
    if (trace.fd > STDERR_FILENO) close(trace.fd);
    trace.fd = -1;
    trace.gated = false;
}

void trace_sent(std::string_view bytes, int step) {
    write_line("tx", bytes, step);
}

void trace_received(std::string_view bytes, int step) {
    if (!bytes.empty()) write_line("rx", bytes, step);
}
