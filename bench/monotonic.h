#pragma once

#include <time.h>

#include <cstdint>

// CPU time of the calling thread in nanoseconds.
inline std::int64_t thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Nanoseconds on CLOCK_MONOTONIC: the one clock that the panel, the line relay and the
// start-up programs share, so that their time stamps can be compared across processes.
inline std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}
