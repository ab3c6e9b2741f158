#pragma once

#include <cstdio>
#include <string>

// One row of the benchmarks' shared table: the run it belongs to, the figure, what was
// measured, the goal and whether it was met (-1: a figure without a goal).
inline void PrintRow(const std::string& run, const std::string& figure, const std::string& value,
                     const std::string& goal, int met) {
    std::printf("| %-9s | %-48s | %-62s | %-22s | %-6s |\n", run.c_str(), figure.c_str(),
                value.c_str(), goal.c_str(),
                met < 0 ? ""
                : met   ? "met"
                        : "MISSED");
    std::fflush(stdout);
}

// printf into a string, for a table cell.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
