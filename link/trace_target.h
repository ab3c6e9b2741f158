#pragma once
// Where the line trace goes, opened and checked as this system does it
// (trace_target_posix.cpp, trace_target_windows.cpp).

#include <string>

struct TraceTarget {
    int fd = -1;
    // Standard error shared with other processes keeps its blocking mode; its lines are
    // written only when there is room.
    bool gated = false;
};

// "-" is standard error, anything else a file appended to and created when missing; a FIFO
// without a reader fails instead of blocking. fd is -1, with errno set, on failure. A reader
// that goes away ends the trace, not the program.
TraceTarget open_trace_target(const std::string& target);
// Whether a line can be written to a gated target without waiting.
bool trace_has_room(int fd);
// Whether the open trace, opened as target, is the device at device_path.
bool trace_is_device(int fd, const std::string& target, const std::string& device_path);
