#pragma once
// The process windows of a parameter set: for each figure of a run (its duration, the
// minimum, mean and maximum of four channels, the tracking's drift, the relative energy, the
// share outside the reference's band) an inner window, outside which a run is suspect, and
// an outer one, outside which it is rejected. Any limit may be left out, and either end of a
// window may be open.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/message.h"
#include "sets/set_problem.h"

// One figure a run can be judged by, with what a run can show of it.
struct LimitDescription {
    const char* name;  // in the set file, the runs file and the broken limits' text
    const char* unit;  // empty for none
    // What the figure can be, from what its channel can read; open ends for none.
    std::optional<double> lowest, highest;
};

// The three-character fields of a status reply read -99 to 999, the poti's five characters
// -9999 to 99999; a drift is the difference of two tracking readings.
// clang-format off
inline constexpr std::array<LimitDescription, 16> limit_table = {{
    {"duration_s",           "s", 0.0,     std::nullopt},
    {"current_min",          "",  -99.0,   999.0},
    {"current_mean",         "",  -99.0,   999.0},
    {"current_max",          "",  -99.0,   999.0},
    {"phase_min",            "",  -99.0,   999.0},
    {"phase_mean",           "",  -99.0,   999.0},
    {"phase_max",            "",  -99.0,   999.0},
    {"output_voltage_min",   "",  -99.0,   999.0},
    {"output_voltage_mean",  "",  -99.0,   999.0},
    {"output_voltage_max",   "",  -99.0,   999.0},
    {"poti_min",             "",  -9999.0, 99999.0},
    {"poti_mean",            "",  -9999.0, 99999.0},
    {"poti_max",             "",  -9999.0, 99999.0},
    {"tracking_drift",       "",  -1098.0, 1098.0},
    // current x output voltage x seconds between status replies: the protocol carries no
    // watts, so the figure only compares runs with each other.
    {"relative_energy",      "",  std::nullopt, std::nullopt},
    // The share of the run's status replies outside the reference's band (sets/reference_run.h).
    {"reference_outside",    "%", 0.0,     100.0},
}};
// clang-format on

// The index of a limit's name in limit_table; -1 for a name that is none.
int limit_index(std::string_view name);

// Both ends belong to the window; an open end lets every value through on its side.
struct Window {
    std::optional<double> low, high;

    bool contains(double value) const {
        return (!low || value >= *low) && (!high || value <= *high);
    }
    bool operator==(const Window&) const = default;
};

struct Limit {
    Window inner, outer;
    bool operator==(const Limit&) const = default;
};

// By the order of limit_table; none where a limit is left out.
using RunLimits = std::array<std::optional<Limit>, limit_table.size()>;

bool no_limits(const RunLimits& limits);

// Every problem of one limit, its fields named under prefix ("limits.current_mean"): an end
// beyond what the figure can be, a window whose low end lies above its high one, an inner
// window reaching beyond its outer one.
std::vector<SetProblem> check_limit(std::size_t index, const Limit& limit,
                                    const std::string& prefix);

// A window for the operator (a text of the context "Sets"): "300..400", "at least 4.5", "at
// most 400", "open".
Message window_text(const Window& window);

// A number as the limits show it: as short as it can be said, at most two decimals.
std::string limit_number(double value);
