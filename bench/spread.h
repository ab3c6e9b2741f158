#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The spread of a set of measurements: the one place the benchmarks take a median or a
// percentile.
struct Spread {
    std::size_t count = 0;
    double min = 0, median = 0, p99 = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    Spread s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.median = values[values.size() / 2];
    s.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    s.max = values.back();
    return s;
}
