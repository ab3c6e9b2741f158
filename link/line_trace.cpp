/*
 * Writes the line's traffic as text, one line per frame sent or read that returned bytes. Sent and
 * Received both go through WriteLine, which stamps, formats and writes, rolling a full file over
 * first. A negative fd_ means no trace, and the failure paths that end one go through Close, so
 * later calls do nothing until the next Open.
 */
#include "link/line_trace.h"

#include <errno.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "link/trace_target.h"
#include "platform/core/file_kind.h"
#include "platform/core/fixed_text.h"
#include "platform/core/shown_text.h"

std::string trace_escape(std::string_view bytes) {
    std::string out;
    // Taken as unsigned so that bytes from 0x80 up print as two hex digits and fit the
    // five-character buffer with its ending zero.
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
    // Right-aligned in ten places, as the stamps line up.
    const std::string stamp = fixed_text(milliseconds, 1);
    // "631.6" gets five blanks. A stamp of ten or more characters gets none, and the test keeps
    // the subtraction from wrapping.
    std::string line(stamp.size() < 10 ? 10 - stamp.size() : 0, ' ');
    line.append(stamp).append(" ms ");
    line.append(direction).append(" ").append(trace_escape(bytes));
    line.append("  (step ").append(std::to_string(step)).append(")\n");
    return line;
}

void LineTrace::WriteLine(std::string_view direction, std::string_view bytes, int step) {
    if (fd_ < 0) return;
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now() - start_).count();
    const std::string line = trace_line(ms, direction, bytes, step);
    // Asked before the write, since a write to a target in blocking mode could hold the caller up.
    if (gated_ && !trace_has_room(fd_)) return;
    // Tested before writing, so the line that would pass the limit opens the new file: at a limit
    // of 100, 90 bytes and a line of 20 roll over first.
    if (rolls_ && size_ + line.size() > roll_bytes_ && !RollOver()) return;
    // One write per line keeps lines whole when the target is shared.
    if (const auto n = write(fd_, line.data(), line.size()); n >= 0) {
        // Counts what was really taken; the remainder of a short write is not tried again.
        size_ += std::uint64_t(n);
        return;
    }
    // Kept at once, as the calls that build the message may change errno.
    const int error = errno;
    if (error == EAGAIN || error == EINTR) return;
    std::fprintf(stderr, "quorvane: line trace to %s stopped: %s\n", shown_text(name_).c_str(),
                 std::strerror(error));
    Close();
}

bool LineTrace::RollOver() {
    close(fd_);
    // Cleared right after closing, so that Close on the failure path does not close the same
    // descriptor twice.
    fd_ = -1;
    std::error_code error;
    std::filesystem::rename(name_, name_ + ".1", error);
    // After a failed rename the full file still has this name, so opening it would only append to
    // it again.
    const TraceTarget opened = error ? TraceTarget{} : open_trace_target(name_);
    if (opened.fd < 0) {
        const std::string why = error ? error.message() : std::strerror(errno);
        std::fprintf(stderr, "quorvane: line trace to %s stopped when it rolled over: %s\n",
                     shown_text(name_).c_str(), why.c_str());
        Close();
        return false;
    }
    fd_ = opened.fd;
    // start_ is left alone, so stamps in the new file go on counting from Open.
    size_ = 0;
    return true;
}

void LineTrace::Open(const std::string& target) {
    Close();
    namespace fs = std::filesystem;
    std::error_code error;
    // status follows symbolic links, so a link to a device is refused too. A missing file passes,
    // to be created by the open.
    const fs::file_type type = target == "-" ? fs::file_type::none : fs::status(target, error).type();
    // A device would take the lines somewhere no file is: the port's own line, a terminal.
    if (type == fs::file_type::character || type == fs::file_type::block ||
        type == fs::file_type::socket) {
        std::fprintf(stderr, "quorvane: cannot open line trace %s: it is %s, not a file\n",
                     shown_text(target).c_str(), FileKindName(type).English().c_str());
        return;
    }
    const TraceTarget opened = open_trace_target(target);
    if (opened.fd < 0) {
        const int error = errno;
        std::fprintf(stderr, "quorvane: cannot open line trace %s: %s\n",
                     shown_text(target).c_str(), std::strerror(error));
        return;
    }
    fd_ = opened.fd;
    gated_ = opened.gated;
    name_ = target == "-" ? "standard error" : target;
    start_ = std::chrono::steady_clock::now();
    rolls_ = target != "-" && fs::is_regular_file(target, error);
    // Lines are appended, so what the file already holds counts towards its limit.
    size_ = rolls_ ? fs::file_size(target, error) : 0;
    // A failed file_size returns the largest value, which would make the first line roll the file
    // over.
    if (error) size_ = 0;
}

void LineTrace::RefuseTarget(const std::string& device_path) {
    // Needs an open trace, so it has an effect only after Open.
    if (fd_ < 0 || !trace_is_device(fd_, name_, device_path)) return;
    std::fprintf(stderr, "quorvane: line trace to %s stopped: it is the port %s\n",
                 shown_text(name_).c_str(), shown_text(device_path).c_str());
    Close();
}

void LineTrace::Close() {
    // Standard error belongs to the whole process and stays open. Calling this again is harmless,
    // as fd_ is then -1.
    if (fd_ > STDERR_FILENO) close(fd_);
    fd_ = -1;
    gated_ = false;
    rolls_ = false;
}

void LineTrace::Sent(std::string_view bytes, int step) {
    WriteLine("tx", bytes, step);
}

void LineTrace::Received(std::string_view bytes, int step) {
    // A read that returned nothing leaves no line.
    if (!bytes.empty()) WriteLine("rx", bytes, step);
}
