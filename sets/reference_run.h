#pragma once
// A reference run: the curves of a good run over its own time, and a tolerance per channel
// about them; together the band that later runs are compared with, reading by reading. A
// parameter set may carry one, so that a validated recipe carries its reference with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sets/set_problem.h"

// The channels a reference holds, in this order: those the load moves.
inline constexpr std::array<const char*, 3> reference_channels = {"phase", "current",
                                                                  "output_voltage"};
// What a status reply's three-character field can read.
inline constexpr std::int32_t kLowestReading = -99, kHighestReading = 999;
// A reference taken while the set in force gives no tolerance gets this one on each channel.
inline constexpr std::int32_t kDefaultTolerance = 20;

struct ReferencePoint {
    // Since the reference run's first status reply.
    std::int32_t ms = 0;
    std::array<std::int32_t, reference_channels.size()> values{};
    bool operator==(const ReferencePoint&) const = default;
};

struct ReferenceRun {
    // Ascending, the first at 0 ms.
    std::vector<ReferencePoint> points;
    // The band's half width per channel; none draws no band and judges nothing there.
    std::array<std::optional<std::int32_t>, reference_channels.size()> tolerance{};
    bool operator==(const ReferenceRun&) const = default;
};

// The reference's reading of a channel at a moment of a run, joined straight between its
// points; none beyond its last point, where a run has outlasted the reference.
std::optional<double> reference_at(const ReferenceRun& reference, std::size_t channel,
                                   std::int64_t ms);

// Whether a status reply, ms into its run, lies outside the band: one of its readings beyond
// the tolerance of its channel, or the run gone on past the reference's end.
bool outside_band(const ReferenceRun& reference, std::int64_t ms,
                  const std::array<std::int32_t, reference_channels.size()>& readings);

// The reference for the operator: "4.2 s, 28 readings; tolerance current 15, output_voltage 20".
// Marked in the context "Sets".
Message reference_text(const ReferenceRun& reference);

// Every problem of a reference, its fields named under "reference": fewer than two points,
// times not ascending from 0, a reading or tolerance beyond what its channel can read, no
// tolerance at all.
std::vector<SetProblem> check_reference(const ReferenceRun& reference);
