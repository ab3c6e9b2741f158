/*
 * Sorts the process's news into bounded stores: samples and missed replies go into rings, events
 * and runs into deques that drop their oldest. The rings are timed in microseconds of the
 * monotonic clock, so they compare directly with a run's start and last moment. That is how
 * ReferenceOf cuts a run's curves back out of them, for as long as they still reach to its start.
 */
#include "record/trend_history.h"

namespace {

template <class T>
void KeepLatest(std::deque<T>& items, const T& item, std::size_t limit) {
    items.push_back(item);
    if (items.size() > limit) items.pop_front();
}

}  // namespace

std::int64_t trend_time(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

TrendHistory::TrendHistory(std::size_t readings, std::size_t latest)
    : series_{Ring<Point>(readings), Ring<Point>(readings), Ring<Point>(readings),
              Ring<Point>(readings), Ring<Point>(readings), Ring<Point>(readings)},
      states_(readings),
      marks_(readings),
      latest_(latest) {}

namespace {

bool SameReadings(const Sample& a, const Sample& b) {
    return a.poti == b.poti && a.has_acc == b.has_acc && a.status.phase == b.status.phase &&
           a.status.current == b.status.current && a.status.tracking == b.status.tracking &&
           a.status.acc == b.status.acc && a.status.ov == b.status.ov;
}

}  // namespace

void TrendHistory::OnSample(const Sample& s) {
    const std::int64_t t = trend_time(s.at.mono);
    // Compared before the pushes below, which replace what it is compared with. After a missed
    // reply states_ ends in status_missed, so even a sample equal to the last one counts as a
    // change.
    if (!last_ || !SameReadings(*last_, s) || states_.empty() ||
        states_.back().v != s.status.run_state)
        ++changes_;
    if (s.poti) series_[std::size_t(Channel::poti)].push({t, *s.poti});
    series_[std::size_t(Channel::phase)].push({t, s.status.phase});
    series_[std::size_t(Channel::current)].push({t, s.status.current});
    series_[std::size_t(Channel::tracking)].push(
        {t, shown_reading(Channel::tracking, s.status.tracking)});
    if (s.has_acc) series_[std::size_t(Channel::acc)].push({t, s.status.acc});
    series_[std::size_t(Channel::ov)].push({t, s.status.ov});
    states_.push({t, s.status.run_state});
    last_ = s;
}

void TrendHistory::OnStatusMissed(const Stamp& at) {
    // A row of misses is one change: three in succession push three states but raise changes_
    // once.
    if (states_.empty() || states_.back().v != status_missed) ++changes_;
    states_.push({trend_time(at.mono), status_missed});
}

void TrendHistory::OnEvent(const ProcessEvent& event) {
    marks_.push({trend_time(event.at.mono), is_fault(event.kind)});
    ++changes_;
    KeepLatest(events_, event, latest_);
    ++events_seen_;
}

void TrendHistory::OnRunBegun(const RunSummary& run) {
    open_run_start_ = trend_time(run.start.mono);
}

std::optional<std::vector<ReferencePoint>> TrendHistory::ReferenceOf(const RunSummary& run) const {
    // Phase, current and output voltage come with every sample: their rings go in step.
    const Ring<Point>& phase = series(Channel::phase);
    const Ring<Point>& current = series(Channel::current);
    const Ring<Point>& ov = series(Channel::ov);
    const std::int64_t start = trend_time(run.start.mono), last = trend_time(run.last.mono);
    // Samples that begin after the run's start cannot give its whole curve, so there is no
    // reference rather than a cut one.
    if (phase.empty() || phase[0].t_us > start) return std::nullopt;
    std::vector<ReferencePoint> points;
    // Both ends belong to the run. Offsets become whole milliseconds: a start of 5000000 and a
    // sample at 7500900 give 2500.
    for (std::size_t i = first_at_or_after(phase, start); i < phase.size() && phase[i].t_us <= last;
         ++i)
        points.push_back(
            {std::int32_t((phase[i].t_us - start) / 1000), {phase[i].v, current[i].v, ov[i].v}});
    return points;
}

void TrendHistory::OnRun(const RunSummary& run) {
    open_run_start_.reset();
    KeepLatest(runs_, run, latest_);
    ++runs_seen_;
}
