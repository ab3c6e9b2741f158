#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/line_relay.h"

// What the panel benchmark records in the panel's process, and the figures it derives from
// those records and the relay's time stamps of the line.

struct TickRecord {
    std::int64_t ns;  // monotonic time the tick's handler was entered
    int step;         // poll_step when it was entered
    int judged = -1;  // for the reply steps 17 and 19: 1 accepted, 0 not; else -1
};

// The spread of a set of measurements, in milliseconds.
struct Spread {
    std::size_t count = 0;
    double median = 0, p99 = 0, max = 0;
};

struct SliderMove {
    std::int64_t ns;
    int value;
};

// Every interval between two frames reaching the far side is a whole number of ticks; the
// distance of each from its nearest multiple of 50 ms, in milliseconds.
Spread FramePeriodDistance(const std::vector<LineChunk>& line, std::int64_t from, std::int64_t to);

struct ReplyCount {
    int judged = 0;   // reply steps run (17 and 19)
    int in_time = 0;  // whose reply was complete at least 5 ms before the judging tick
    int in_time_accepted = 0;
    int accepted = 0;  // accepted at all
    // For each in-time reply that was not accepted: what came and when.
    std::vector<std::string> rejected_in_time;
};
ReplyCount CountReplies(const std::vector<TickRecord>& ticks, const std::vector<LineChunk>& line);

struct ChangeDelay {
    Spread delay;  // milliseconds
    int lost = 0;  // moves whose frame never showed
};
// From each move of the power slider to its set frame at the far side.
ChangeDelay OperatorChangeDelay(const std::vector<SliderMove>& moves,
                                const std::vector<LineChunk>& line);
