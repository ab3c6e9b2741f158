#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "record/columns.h"
#include "record/process_observer.h"

// What the trend page shows, kept in memory while the panel runs: a ring of readings for each
// measurement, the run state of every status step, the moments of events, and the latest
// events and runs. Each piece of news costs a few stores.
class TrendHistory : public ProcessSink {
  public:
    // One series for each live channel, in the order of channel_table.
    static constexpr int series_count = int(channel_table.size());

    // An event's moment and whether it tells of something that went wrong.
    struct Mark {
        std::int64_t t_us = 0;
        bool fault = false;
    };

    // readings: per series, the run state and the marks; latest: events and runs kept.
    explicit TrendHistory(std::size_t readings = 16384, std::size_t latest = 200);

    const Ring<Point>& series(Channel c) const { return series_[std::size_t(c)]; }
    const Ring<Point>& states() const { return states_; }
    const Ring<Mark>& marks() const { return marks_; }
    // Oldest first.
    const std::deque<ProcessEvent>& events() const { return events_; }
    const std::deque<RunSummary>& runs() const { return runs_; }
    // Whether the generator has an AC current, as the latest sample tells.
    bool has_acc() const { return !last_ || last_->has_acc; }

    // How many events and runs have come so far, to tell a list that is out of date.
    std::uint64_t events_seen() const { return events_seen_; }
    std::uint64_t runs_seen() const { return runs_seen_; }
    // How many times what the strips show has changed: a reading or run state unlike the one
    // before it, an event. Readings that repeat the last ones leave it.
    std::uint64_t changes() const { return changes_; }

    // The reference run drawn as a band while a run goes on.
    const std::optional<ReferenceRun>& reference() const { return reference_; }
    void SetReference(const std::optional<ReferenceRun>& reference) { reference_ = reference; }
    // The start of the run under way, in the trend's time; none between runs.
    std::optional<std::int64_t> open_run_start() const { return open_run_start_; }
    // A run's readings of the reference's channels, from its start, while they are all still
    // kept; none once its oldest have gone.
    std::optional<std::vector<ReferencePoint>> ReferenceOf(const RunSummary& run) const;

    void OnSample(const Sample& sample) override;
    void OnStatusMissed(const Stamp& at) override;
    void OnEvent(const ProcessEvent& event) override;
    void OnRunBegun(const RunSummary& run) override;
    void OnRun(const RunSummary& run) override;

  private:
    std::array<Ring<Point>, series_count> series_;
    Ring<Point> states_;
    Ring<Mark> marks_;
    std::size_t latest_;
    std::deque<ProcessEvent> events_;
    std::deque<RunSummary> runs_;
    std::optional<Sample> last_;
    std::optional<ReferenceRun> reference_;
    std::optional<std::int64_t> open_run_start_;
    std::uint64_t events_seen_ = 0, runs_seen_ = 0, changes_ = 0;
};

// A moment of the monotonic clock in microseconds, the trend's time.
std::int64_t trend_time(std::chrono::steady_clock::time_point t);
