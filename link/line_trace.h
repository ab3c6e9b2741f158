#pragma once
// The service trace of the line: every frame sent and every read that returned bytes, one
// line each, in the simulator's trace format so that the two sides of a run line up:
//      631.6 ms tx %05f\r  (step 3)
// Tracing never holds up the tick: a line that cannot be written at once is dropped, and any
// other write failure ends the trace with one message on standard error.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Bytes in a readable form: printable ASCII as it is, CR as \r, backslash as \\, others as
// \xNN.
std::string trace_escape(std::string_view bytes);

// One trace line with its newline; direction is "tx" or "rx".
std::string trace_line(double milliseconds, std::string_view direction, std::string_view bytes,
                       int step);

// The trace of one panel's line, given to the poll cycle. Time stamps count from Open.
class LineTrace {
  public:
    LineTrace() = default;
    ~LineTrace() { Close(); }
    LineTrace(const LineTrace&) = delete;
    LineTrace& operator=(const LineTrace&) = delete;

    // A trace file that reaches this size is moved to its name with ".1" (replacing the one
    // there) and begun afresh, so the two hold at most twice it.
    static constexpr std::uint64_t kRollBytes = 64ull * 1024 * 1024;

    // Starts the trace: "-" is standard error, anything else a file that is appended to (and
    // created when missing) or a named pipe; a device is refused. When the target cannot be
    // opened the reason goes to standard error once and the program goes on without a trace.
    void Open(const std::string& target);
    // The size at which a trace file rolls over; for tests.
    void SetRollSize(std::uint64_t bytes) { roll_bytes_ = bytes; }
    bool IsOpen() const { return fd_ >= 0; }
    // A trace into the port itself would put its lines on the generator's line: when the
    // trace goes to the device at this path, it stops, with one message on standard error.
    void RefuseTarget(const std::string& device_path);
    void Close();

    // No-ops while the trace is not open. The step is the poll step that sent or read the
    // bytes.
    void Sent(std::string_view bytes, int step);
    void Received(std::string_view bytes, int step);

  private:
    void WriteLine(std::string_view direction, std::string_view bytes, int step);
    // Moves a full trace file aside and opens a new one under its name; false when the trace
    // ended.
    bool RollOver();

    int fd_ = -1;
    // Standard error shared with other processes keeps its blocking mode; its lines are
    // written only when poll says there is room.
    bool gated_ = false;
    std::string name_;
    // A trace file of its own (not standard error, not a pipe) rolls over at its size.
    bool rolls_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t roll_bytes_ = kRollBytes;
    std::chrono::steady_clock::time_point start_;
};
