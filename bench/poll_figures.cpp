/*
 * Turns recorded ticks, slider moves and time-stamped line traffic into the benchmark's figures.
 * Records and traffic are matched by time alone, so both need stamps from the same clock, and the
 * chunks must be in ascending order for the binary search. Replies and slider moves are both
 * traced by first finding the panel's frame on the line; distances and delays then end in one
 * median, p99 and maximum.
 */
#include "bench/poll_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "link/frames.h"

namespace {

constexpr double kTickMs = 50.0;
constexpr std::int64_t kMs = 1000000;

double Ms(std::int64_t ns) {
    return double(ns) / double(kMs);
}

// An empty set gives all zeros. With an even count the median is the upper middle value, and p99
// is picked by index without interpolation: 200 values take index 198, while 100 take index 99,
// the maximum.
Spread SpreadOf(std::vector<double> values) {
    Spread s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.median = values[values.size() / 2];
    s.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    s.max = values.back();
    return s;
}

// The first frame from the panel at or after ns that contains frame; line.size() when none.
std::size_t FrameAt(const std::vector<LineChunk>& line, std::int64_t ns, std::string_view frame) {
    auto it = std::lower_bound(line.begin(), line.end(), ns,
                               [](const LineChunk& c, std::int64_t t) { return c.ns < t; });
    for (; it != line.end(); ++it)
        if (it->from_panel && it->bytes.find(frame) != std::string::npos) break;
    return std::size_t(it - line.begin());
}

// When the simulator's answer to the frame at index query was complete (its CR handed on);
// -1 when no answer came before the next frame from the panel.
std::int64_t AnswerEnd(const std::vector<LineChunk>& line, std::size_t query) {
    for (std::size_t i = query + 1; i < line.size(); ++i) {
        if (line[i].from_panel) break;
        if (line[i].bytes.find('\r') != std::string::npos) return line[i].ns;
    }
    return -1;
}

}  // namespace

Spread FramePeriodDistance(const std::vector<LineChunk>& line, std::int64_t from, std::int64_t to) {
    std::vector<double> distance;
    std::int64_t previous = -1;
    for (const LineChunk& c : line) {
        if (!c.from_panel || c.ns < from || c.ns > to) continue;
        if (previous >= 0) {
            const double interval = Ms(c.ns - previous);
            // At least one tick is assumed, so an interval of 20 ms is 30 ms off rather than 20 ms
            // from zero; 148 ms rounds to three ticks and is 2 ms off.
            const double ticks = std::max(1.0, std::round(interval / kTickMs));
            distance.push_back(std::abs(interval - ticks * kTickMs));
        }
        previous = c.ns;
    }
    return SpreadOf(std::move(distance));
}

ReplyCount CountReplies(const std::vector<TickRecord>& ticks, const std::vector<LineChunk>& line) {
    ReplyCount count;
    for (std::size_t i = 2; i < ticks.size(); ++i) {
        const TickRecord& judge = ticks[i];
        if (judge.judged < 0) continue;
        // The poti is asked two ticks before it is judged, the status one tick before.
        const bool poti = judge.step == 17;
        const TickRecord& asking = ticks[i - (poti ? 2 : 1)];
        // A reply whose asking tick is not at its expected place in the records is left out of
        // every count.
        if (asking.step != (poti ? 15 : 18)) continue;
        ++count.judged;
        count.accepted += judge.judged;
        const std::size_t query = FrameAt(line, asking.ns, poti ? query_t : query_status);
        // A query sent only after the judging tick cannot have produced the reply judged there.
        if (query >= line.size() || line[query].ns > judge.ns) continue;
        const std::int64_t end = AnswerEnd(line, query);
        // With this margin a reply complete 4 ms before its tick stays in judged and accepted but
        // out of the in-time counts.
        if (end < 0 || end + 5 * kMs > judge.ns) continue;
        ++count.in_time;
        count.in_time_accepted += judge.judged;
        if (!judge.judged) {
            std::string bytes;
            for (std::size_t i = query + 1; i < line.size() && line[i].ns <= end; ++i)
                bytes += line[i].bytes;
            char text[200];
            std::snprintf(text, sizeof text,
                          "step %d at %.3f s: reply of %zu bytes complete %.1f ms before the tick",
                          judge.step, Ms(judge.ns - ticks.front().ns) / 1000.0, bytes.size(),
                          Ms(judge.ns - end));
            count.rejected_in_time.push_back(text);
        }
    }
    return count;
}

ChangeDelay OperatorChangeDelay(const std::vector<SliderMove>& moves,
                                const std::vector<LineChunk>& line) {
    ChangeDelay result;
    std::vector<double> ms;
    for (const SliderMove& move : moves) {
        const std::size_t sent = FrameAt(line, move.ns, set_frame(5, 'p', move.value));
        // Moves are further apart than one cycle: a frame a second later is not this move's.
        if (sent >= line.size() || line[sent].ns - move.ns > 1000 * kMs)
            ++result.lost;
        else
            ms.push_back(Ms(line[sent].ns - move.ns));
    }
    // Lost moves add no delay, so the spread covers only frames seen within a second.
    result.delay = SpreadOf(std::move(ms));
    return result;
}
