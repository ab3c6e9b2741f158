/*
 * Judges a run's readings against a reference run, puts a reference into words and checks one.
 * outside_band asks reference_at for the curve's value at the reading's moment and compares the
 * distance with the channel's tolerance. Both count on points that ascend strictly from 0 ms,
 * which check_reference demands, so a reference should pass it before it is used.
 */
#include "sets/reference_run.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/fixed_text.h"

std::optional<double> reference_at(const ReferenceRun& r, std::size_t channel, std::int64_t ms) {
    if (r.points.empty() || ms < 0 || ms > r.points.back().ms) return std::nullopt;
    // Finds the first point later than ms. As the first point lies at 0 and ms is not negative,
    // that is never the first one, so the point before it exists.
    const auto after =
        std::upper_bound(r.points.begin(), r.points.end(), ms,
                         [](std::int64_t t, const ReferencePoint& p) { return t < p.ms; });
    // Reached only when ms is exactly the last point's time; there is no later point to join to.
    if (after == r.points.end()) return r.points.back().values[channel];
    const ReferencePoint& b = *after;
    const ReferencePoint& a = *(after - 1);
    // The divisor is above zero because times ascend strictly. Between 320 at 0 ms and 322 at 150
    // ms, 75 ms gives a share of 0.5 and a reading of 321.
    const double share = double(ms - a.ms) / double(b.ms - a.ms);
    return a.values[channel] + (b.values[channel] - a.values[channel]) * share;
}

bool outside_band(const ReferenceRun& r, std::int64_t ms,
                  const std::array<std::int32_t, reference_channels.size()>& readings) {
    for (std::size_t c = 0; c < reference_channels.size(); ++c) {
        // Skipped before the end of the reference is looked at: with no tolerance on any channel,
        // even a run past the last point is not outside.
        if (!r.tolerance[c]) continue;
        const std::optional<double> centre = reference_at(r, c, ms);
        // The band's edge belongs to it: about a centre of 321 with tolerance 15, 336 is inside
        // and 337 outside.
        if (!centre || std::abs(readings[c] - *centre) > *r.tolerance[c]) return true;
    }
    return false;
}

Message reference_text(const ReferenceRun& r) {
    // back() needs at least one point, so an empty reference is shown with length 0. A last point
    // at 4200 ms gives 4.2.
    const std::string length = fixed_text(r.points.empty() ? 0.0 : r.points.back().ms / 1000.0, 1);
    // The channels as the file names them, each with its tolerance.
    std::string tolerance;
    for (std::size_t c = 0; c < reference_channels.size(); ++c)
        if (r.tolerance[c])
            tolerance += (tolerance.empty() ? "" : ", ") + std::string(reference_channels[c]) +
                         " " + std::to_string(*r.tolerance[c]);
    const std::string points = std::to_string(r.points.size());
    if (tolerance.empty())
        return {QT_TRANSLATE_NOOP("Sets", "%1 s, %2 readings"),
                {MessageArg::Decimal(length), points}};
    return {QT_TRANSLATE_NOOP("Sets", "%1 s, %2 readings; tolerance %3"),
            {MessageArg::Decimal(length), points, tolerance}};
}

std::vector<SetProblem> check_reference(const ReferenceRun& r) {
    std::vector<SetProblem> problems;
    const Message readable{QT_TRANSLATE_NOOP("Sets", "a whole number in %1..%2"),
                           {std::to_string(kLowestReading), std::to_string(kHighestReading)}};
    // The first time is looked at only when there are two points or more, so front() has a point
    // to read.
    if (r.points.size() < 2)
        problems.push_back(
            {"reference.ms",
             {QT_TRANSLATE_NOOP("Sets", "%1 points"), {std::to_string(r.points.size())}},
             QT_TRANSLATE_NOOP("Sets", "at least 2 points")});
    else if (r.points.front().ms != 0)
        problems.push_back(
            {"reference.ms",
             {QT_TRANSLATE_NOOP("Sets", "%1 first"), {std::to_string(r.points.front().ms)}},
             QT_TRANSLATE_NOOP("Sets", "0 first, the run's first status reply")});
    // Equal times are refused too, since reference_at divides by the difference of neighbouring
    // times. Only the first wrong pair is reported.
    for (std::size_t i = 1; i < r.points.size(); ++i)
        if (r.points[i].ms <= r.points[i - 1].ms) {
            problems.push_back(
                {"reference.ms",
                 {QT_TRANSLATE_NOOP("Sets", "%1 after %2"),
                  {std::to_string(r.points[i].ms), std::to_string(r.points[i - 1].ms)}},
                 QT_TRANSLATE_NOOP("Sets", "times ascending")});
            break;
        }
    for (std::size_t c = 0; c < reference_channels.size(); ++c) {
        // One reading out of range is reported for each channel, the first found, so that a long
        // bad curve does not flood the list.
        for (const ReferencePoint& p : r.points)
            if (p.values[c] < kLowestReading || p.values[c] > kHighestReading) {
                problems.push_back({std::string("reference.") + reference_channels[c],
                                    as_found(std::to_string(p.values[c])), readable});
                break;
            }
        // The widest tolerance is the distance between the extreme readings, 999 - (-99) = 1098.
        if (r.tolerance[c] &&
            (*r.tolerance[c] < 0 || *r.tolerance[c] > kHighestReading - kLowestReading))
            problems.push_back({std::string("reference.tolerance.") + reference_channels[c],
                                as_found(std::to_string(*r.tolerance[c])),
                                {QT_TRANSLATE_NOOP("Sets", "a whole number in %1..%2"),
                                 {"0", std::to_string(kHighestReading - kLowestReading)}}});
    }
    if (std::none_of(r.tolerance.begin(), r.tolerance.end(), [](auto& t) { return t.has_value(); }))
        problems.push_back({"reference.tolerance", QT_TRANSLATE_NOOP("Sets", "none"),
                            QT_TRANSLATE_NOOP("Sets", "a tolerance for at least one channel")});
    return problems;
}
