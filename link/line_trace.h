#pragma once
// The service trace of the line: every frame sent and every read that returned bytes, one
// line each, in the simulator's trace format so that the two sides of a run line up:
//      631.6 ms tx %05f\r  (step 3)
// Tracing never holds up the tick: a line that cannot be written at once is dropped, and any
// other write failure ends the trace with one message on standard error.

#include <string>
#include <string_view>

// Bytes in a readable form: printable ASCII as it is, CR as \r, backslash as \\, others as
// \xNN.
std::string trace_escape(std::string_view bytes);

// One trace line with its newline; direction is "tx" or "rx".
std::string trace_line(double milliseconds, std::string_view direction, std::string_view bytes,
                       int step);

// Starts the trace: "-" is standard error, anything else a file that is appended to (and
// created when missing). Time stamps count from here. When the target cannot be opened the
// reason goes to standard error once and the program goes on without a trace.
void open_line_trace(const std::string& target);
bool line_trace_open();
// A trace into the port itself would put its lines on the generator's line: when the trace
// goes to the device at this path, it stops, with one message on standard error.
void refuse_trace_to(const std::string& device_path);
void close_line_trace();

// No-ops while no trace is open. The step is the poll step that sent or read the bytes.
void trace_sent(std::string_view bytes, int step);
void trace_received(std::string_view bytes, int step);
