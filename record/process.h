#pragma once
// What the record keeps of the process: a sample for every accepted status reply, the events
// around it and the runs of the generator, each stamped when the model told it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/message.h"
#include "poll/generator_model.h"
#include "record/stamp.h"
#include "sets/reference_run.h"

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
    // An operator's change the line's loss kept from the generator, dropped as it came back.
    change_dropped,
    read,
    parameter,
    version,
    version_not_read,
    run_state,
    voltage_red,
    voltage_below_red,
    // A run has begun (subject its start); its verdict when it has ended (subject the same
    // start, after the verdict, detail the broken limits).
    run_begun,
    verdict,
    // Of the connection to the plant's MQTT broker.
    mqtt_connected,
    mqtt_lost,
    // Of the record itself, in its events file only.
    record_started,
    record_stopped,
    rows_dropped,
    // An alarm's state changed (alarms/): subject its condition, before and after the states,
    // detail its message.
    alarm,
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
    // The detail as the window shows it, where the panel said it as a message (a port's
    // failure); empty: the detail as it stands.
    Message said = {};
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

// How a run went against the process windows of the set in force.
enum class VerdictWord { pass, suspect, reject, incomplete };
const char* verdict_word(VerdictWord word);

struct RunVerdict {
    VerdictWord word = VerdictWord::incomplete;
    // Why the run is not a pass, each as "current_mean 412 > 400" or a reason it could not
    // be judged ("ended line_lost").
    std::vector<std::string> broken;
};
// The broken limits in one text: "current_mean 412 > 400; duration_s 3.2 < 4".
std::string broken_text(const RunVerdict& verdict);

// The time the generator spends on, from the first status reply that shows it on.
struct RunSummary {
    Stamp start;
    // Up to the status reply that showed it off, the line lost, the last status reply before
    // a silence, or the moment asked for while it goes on.
    std::chrono::nanoseconds duration{};
    // What ended it: the run state's word, line_lost, no_reply (status replies stopped
    // coming), connect (a new Connect), or still_on.
    std::string ended;
    Extremes current, phase, ov, poti;
    // The first and the last tracking reading, as the record shows them.
    std::int32_t tracking_first = 0, tracking_last = 0;
    // The sum over its status replies of current x output voltage x the seconds since the
    // reply before: the protocol carries no watts, so it only compares runs.
    double energy = 0.0;
    // Status steps while it went on whose reply did not come or was not accepted.
    int missing = 0;
    // Its status replies compared with the reference's band, and those outside it.
    int band_replies = 0, band_outside = 0;
    // The last accepted status reply of the run.
    Stamp last;
    // In force when the run began, in the wire's units.
    std::optional<std::int32_t> frequency, power;
    // Given when the run has ended.
    std::optional<RunVerdict> verdict;
};

// The event that marks a run under way in the events file, told at the moment given.
ProcessEvent run_begun_event(const Stamp& at, const RunSummary& run);

// Opens a run on the first sample that shows the generator on, adds the samples while it
// stays on, and hands the run over when it ends. Status replies that stay away for kSilence,
// measured between the replies on the monotonic clock, end the run at the last one that
// came, whether the generator fell silent or the panel itself was held up.
class RunTracker {
  public:
    static constexpr std::chrono::seconds kSilence{3};

    // The run that this sample ends, if it ends one. A sample after a silence ends the run
    // before it and may open the next.
    std::optional<RunSummary> Add(const Sample& sample);
    // A status step without an accepted reply: counted in the open run, and the run that
    // has heard nothing for kSilence ends at its last reply.
    std::optional<RunSummary> Miss(const Stamp& at);
    // Ends the open run, if there is one, for this reason.
    std::optional<RunSummary> End(const Stamp& at, const std::string& why);
    // The open run with its duration up to the moment given.
    std::optional<RunSummary> Open(const Stamp& now) const;
    // The band that each status reply of a run is compared with from now on; none for none.
    void SetReference(const std::optional<ReferenceRun>& reference) { reference_ = reference; }

  private:
    void AddReadings(RunSummary& run, const Sample& sample) const;

    std::optional<ReferenceRun> reference_;
    std::optional<RunSummary> open_;
    std::optional<Stamp> last_reply_;
};
