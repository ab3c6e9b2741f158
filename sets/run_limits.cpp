/*
 * Checks the process windows of a parameter set and puts their numbers into words. check_limit
 * first tests each window by itself through check_ends, then the inner one against the outer one,
 * and returns all problems found. Positions in limit_table tie it together: limit_index finds them
 * by name, and RunLimits is ordered by them.
 */
#include "sets/run_limits.h"

#include <cmath>
#include <string>

#include "platform/core/fixed_text.h"

int limit_index(std::string_view name) {
    for (std::size_t i = 0; i < limit_table.size(); ++i)
        if (name == limit_table[i].name) return static_cast<int>(i);
    return -1;
}

bool no_limits(const RunLimits& limits) {
    for (const auto& limit : limits)
        if (limit) return false;
    return true;
}

std::string limit_number(double value) {
    // The two decimals guarantee a point, at which the stripping of zeros stops: "4.50" becomes
    // "4.5", and "400.00" becomes "400." and then "400". Without the point, 400 would shrink to 4.
    std::string shown = fixed_text(value, 2);
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    // A small negative value such as -0.001 rounds to "-0.00" and is stripped to "-0".
    return shown == "-0" ? "0" : shown;
}

Message window_text(const Window& w) {
    if (w.low && w.high) return {"%1..%2", {limit_number(*w.low), limit_number(*w.high)}};
    if (w.low) return {QT_TRANSLATE_NOOP("Sets", "at least %1"), {limit_number(*w.low)}};
    if (w.high) return {QT_TRANSLATE_NOOP("Sets", "at most %1"), {limit_number(*w.high)}};
    return QT_TRANSLATE_NOOP("Sets", "open");
}

namespace {

// A highest value without a lowest would be worded as just "a number"; no row of limit_table has
// that.
Message readable(const LimitDescription& d) {
    if (d.lowest && d.highest)
        return {QT_TRANSLATE_NOOP("Sets", "a number in %1..%2"),
                {limit_number(*d.lowest), limit_number(*d.highest)}};
    if (d.lowest)
        return {QT_TRANSLATE_NOOP("Sets", "a number of at least %1"), {limit_number(*d.lowest)}};
    return QT_TRANSLATE_NOOP("Sets", "a number");
}

void check_ends(const LimitDescription& d, const Window& w, const std::string& field,
                std::vector<SetProblem>& problems) {
    for (const auto& [end, name] : {std::pair{w.low, ".min"}, std::pair{w.high, ".max"}}) {
        if (!end) continue;
        // The extremes themselves are allowed: 999 passes for current_max, 999.5 does not.
        if ((d.lowest && *end < *d.lowest) || (d.highest && *end > *d.highest))
            problems.push_back({field + name, as_found(limit_number(*end)), readable(d)});
    }
    // Equal ends pass and make a window of a single value.
    if (w.low && w.high && *w.low > *w.high)
        problems.push_back({field,
                            {QT_TRANSLATE_NOOP("Sets", "min %1 above max %2"),
                             {limit_number(*w.low), limit_number(*w.high)}},
                            QT_TRANSLATE_NOOP("Sets", "min at most max")});
}

}  // namespace

std::vector<SetProblem> check_limit(std::size_t index, const Limit& limit,
                                    const std::string& prefix) {
    // The index must be a valid place in limit_table; the -1 of limit_index has to be sorted out
    // before the call.
    const LimitDescription& d = limit_table[index];
    std::vector<SetProblem> problems;
    check_ends(d, limit.inner, prefix + ".inner", problems);
    check_ends(d, limit.outer, prefix + ".outer", problems);
    // A suspect run must lie nearer to good than a rejected one: the inner window inside the
    // outer one, an open inner end only where the outer end is open too.
    const Window& in = limit.inner;
    const Window& out = limit.outer;
    // With an outer window of 300..400, an inner one of 300..390 passes, as ends may coincide. An
    // inner one of "at most 390" is refused at its open low end, shown as "open", because it would
    // let through values below 300.
    if (out.low && (!in.low || *in.low < *out.low))
        problems.push_back(
            {prefix + ".inner.min",
             in.low ? as_found(limit_number(*in.low)) : window_text({}),
             {QT_TRANSLATE_NOOP("Sets", "at least the outer min %1"), {limit_number(*out.low)}}});
    if (out.high && (!in.high || *in.high > *out.high))
        problems.push_back(
            {prefix + ".inner.max",
             in.high ? as_found(limit_number(*in.high)) : window_text({}),
             {QT_TRANSLATE_NOOP("Sets", "at most the outer max %1"), {limit_number(*out.high)}}});
    return problems;
}
