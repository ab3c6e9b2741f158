#pragma once

#include <chrono>

// When something happened: the wall clock for the record's dates, the monotonic clock for
// the time between two moments, which a wall clock set back or forward must not bend.
struct Stamp {
    std::chrono::system_clock::time_point wall;
    std::chrono::steady_clock::time_point mono;

    static Stamp Now() {
        return {std::chrono::system_clock::now(), std::chrono::steady_clock::now()};
    }
};
