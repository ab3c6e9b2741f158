#pragma once

#include <time.h>

#include <cstdint>

// Nanoseconds on CLOCK_MONOTONIC: the one clock that the panel and the line relay
// share, so that their time stamps can be compared across processes.
inline std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}
