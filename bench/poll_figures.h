#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/line_relay.h"
#include "bench/spread.h"

// What the panel benchmark records in the panel's process, and the figures it derives from
// those records and the relay's time stamps of the line.

struct TickRecord {
    std::int64_t ns;          // monotonic time the tick's handler was entered
    int step;                 // poll_step when it was entered
    int judged = -1;          // for the reply steps 17 and 19: 1 accepted, 0 not; else -1
    std::int64_t cpu_ns = 0;  // CPU time of the window's thread when the handler was entered
};

struct SliderMove {
    std::int64_t ns;
    int value;
};

// Every interval between two frames reaching the far side is a whole number of ticks; the
// distance of each from its nearest multiple of 50 ms, in milliseconds.
Spread FramePeriodDistance(const std::vector<LineChunk>& line, std::int64_t from, std::int64_t to);
// The distance of each period between two tick handlers in the panel from 50 ms, in
// milliseconds.
Spread TickPeriodDistance(const std::vector<TickRecord>& ticks);

struct ReplyCount {
    int judged = 0;   // reply steps run (17 and 19)
    int in_time = 0;  // whose reply was complete at least 5 ms before the judging tick
    int in_time_accepted = 0;
    int accepted = 0;  // accepted at all
    // For each in-time reply that was not accepted: what came and when.
    std::vector<std::string> rejected_in_time;
};
ReplyCount CountReplies(const std::vector<TickRecord>& ticks, const std::vector<LineChunk>& line);

// The window's thread's CPU time from each tick to the next (the step, the paint it caused, the
// event loop), in microseconds on average, by the step that ran.
std::vector<double> CpuByStep(const std::vector<TickRecord>& ticks);

struct ChangeDelay {
    Spread delay;  // milliseconds
    int lost = 0;  // moves whose frame never showed
};
// From each move of the power slider to its set frame at the far side.
ChangeDelay OperatorChangeDelay(const std::vector<SliderMove>& moves,
                                const std::vector<LineChunk>& line);
