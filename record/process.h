#pragma once
// What the record keeps of the process: a sample for every accepted status reply, the events
// around it and the runs of the generator, each stamped when the model told it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "poll/generator_model.h"
#include "record/stamp.h"

// The parameters in force on the generator as far as the panel knows, in the record's order
// (panel_order) and the wire's units; none until one was accepted from the generator or
// written to it.
using ParametersInForce = std::array<std::optional<std::int32_t>, 8>;

// The index of a parameter letter in the record's order.
constexpr std::size_t record_index(char letter) {
    std::size_t i = 0;
    while (i < panel_order.size() && panel_order[i] != letter)
        ++i;
    return i;
}

// One accepted status reply with what the panel shows beside it.
struct Sample {
    Stamp at;
    StatusReading status;
    // The last accepted poti reading; none before the first.
    std::optional<std::int32_t> poti;
    // False once a known generator hid the AC current row.
    bool has_acc = true;
    ParametersInForce in_force;
};

// The word of a run state byte: off, on, blocking, overvoltage, what.
const char* run_state_word(unsigned char state);

enum class EventKind {
    connect,
    connect_failed,
    line_lost,
    line_back,
    line_echoes,
    send_failed,
    send_failed_end,
    action,
    action_failed,
    read,
    parameter,
    version,
    version_not_read,
    run_state,
    voltage_red,
    voltage_below_red,
    // Of the record itself, in its events file only.
    record_started,
    record_stopped,
    rows_dropped,
};

// One event with its fields as the events file holds them.
struct ProcessEvent {
    Stamp at;
    EventKind kind;
    // The word of the events file: connect, start, parameter, ...
    std::string word;
    // What it concerns (a port, a parameter's column, a frame, a version code), the values
    // before and after, and the system's reason or a note.
    std::string subject, before, after, detail;
};

// Whether an event tells of something that went wrong.
bool is_fault(EventKind kind);
// The event in a line for the operator: "Power 80 -> 90 %".
std::string event_text(const ProcessEvent& event);

// The minimum, mean and maximum of a series of readings.
class Extremes {
  public:
    void Add(std::int32_t value);
    int count() const { return count_; }
    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }
    double mean() const { return count_ ? double(sum_) / count_ : 0.0; }

  private:
    int count_ = 0;
    std::int32_t min_ = 0, max_ = 0;
    std::int64_t sum_ = 0;
};

// The time the generator spends on, from the first status reply that shows it on.
struct RunSummary {
    Stamp start;
    // Up to the status reply that showed it off, the line lost, or the moment asked for while
    // it goes on.
    std::chrono::nanoseconds duration{};
    // What ended it: the run state's word, line_lost, no_reply (status replies stopped
    // coming), connect (a new Connect), or still_on.
    std::string ended;
    Extremes current, phase, ov, poti;
    // In force when the run began, in the wire's units.
    std::optional<std::int32_t> frequency, power;
};

// Opens a run on the first sample that shows the generator on, adds the samples while it
// stays on, and hands the run over when it ends.
class RunTracker {
  public:
    // The run that this sample ends, if it ends one.
    std::optional<RunSummary> Add(const Sample& sample);
    // Ends the open run, if there is one, for this reason.
    std::optional<RunSummary> End(const Stamp& at, const std::string& why);
    // The open run with its duration up to the moment given.
    std::optional<RunSummary> Open(const Stamp& now) const;

  private:
    std::optional<RunSummary> open_;
};
