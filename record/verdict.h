#pragma once
// A run judged against the process windows of the set in force, from its summary alone.

#include <optional>

#include "platform/core/colors.h"
#include "record/process.h"
#include "sets/run_limits.h"

// A run with more of its expected status replies missing than this share cannot be judged:
// what came is too little to stand for the run. At or below it the figures count the replies
// that came, and the runs file says how many did not.
inline constexpr double kMostMissing = 0.5;
// Fewer status replies than this make no minimum, mean and maximum worth judging.
inline constexpr int kFewestReplies = 3;

// The figure of limit_table[index] that the run shows; none where the run has no reading of
// its channel (a run without a poti reading) or was compared with no reference.
std::optional<double> run_figure(const RunSummary& run, std::size_t index);

// Whether the run was cut: the line lost, a silence, a new Connect, the record ended while it
// went on; not ended by a status reply of another state.
bool run_cut(const RunSummary& run);

// Incomplete when the run was cut (the line lost, a silence, a new Connect, the record
// ended while it went on), heard fewer than kFewestReplies status replies, missed more
// than kMostMissing of them, or lacks a figure that a limit asks for; otherwise a reject
// outside any outer window, a suspect outside any inner one, else a pass. The ends of a
// window belong to it. An empty set of limits passes every run that can be judged.
RunVerdict judge_run(const RunSummary& run, const RunLimits& limits);

// The colour a verdict's word is shown in: green pass, amber suspect, red reject, grey
// incomplete; each dark enough to be read on white (a contrast of at least 4.5 to 1).
TColor verdict_colour(VerdictWord word);
