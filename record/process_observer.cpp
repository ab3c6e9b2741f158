/*
 * Most callbacks here reduce to one event: Tell stamps it, escapes its outside text and passes it
 * through Note to the sinks. A status reply takes a longer path: the sample goes out first, then
 * the run tracker may end or open a run, then the output voltage is held against its threshold.
 * Runs can end from a reply, a missed reply, a lost line or a new connection, and those ends go
 * through TellRun to be judged. Send failures pile up in a map until a connection or the line's
 * return closes them.
 */
#include "record/process_observer.h"

#include <cctype>
#include <utility>

#include "link/echo.h"
#include "link/line_trace.h"
#include "platform/core/shown_text.h"
#include "record/csv.h"
#include "record/verdict.h"

namespace {

// The record's word for an action: its button's caption in lower case.
std::string ActionWord(Action action) {
    std::string word(action_name(action));
    // The inner cast matters: tolower does not accept the negative values that bytes above 127
    // have where char is signed.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// Widened to 64 bits before the multiplication, so a large wire value cannot overflow. With a
// scale of 10, a wire value of 8 gives "80"; an unknown value gives an empty text, which stays
// distinct from "0".
std::string Shown(const std::optional<std::int32_t>& wire, const ParameterDescription& parameter) {
    return wire ? std::to_string(std::int64_t{*wire} * parameter.scale) : std::string();
}

}  // namespace

// The model is held by reference and must outlive the observer.
ProcessObserver::ProcessObserver(const GeneratorModel& model, Clock clock)
    : model_(model), clock_(std::move(clock)) {}

void ProcessObserver::AddSink(ProcessSink* sink) {
    sinks_.Add(sink);
}

void ProcessObserver::RemoveSink(ProcessSink* sink) {
    sinks_.Remove(sink);
}

void ProcessObserver::Note(const ProcessEvent& event) {
    sinks_.Tell(&ProcessSink::OnEvent, event);
}

void ProcessObserver::Note(EventKind kind, std::string word, std::string subject,
                           const Message& detail) {
    TellWhy(kind, std::move(word), std::move(subject), detail);
}

std::optional<RunSummary> ProcessObserver::OpenRun() const {
    std::optional<RunSummary> run = runs_.Open(clock_());
    // Cut where it stands: a record that ends while it goes on keeps it as incomplete.
    if (run) run->verdict = judge_run(*run, limits_);
    // The verdict sits on the copy handed out; the tracker's own run stays unjudged and goes on.
    return run;
}

void ProcessObserver::Tell(EventKind kind, std::string word, std::string subject,
                           std::string before, std::string after, std::string detail,
                           const Message& said) {
    // Port names, reasons and version codes come from outside: shown and written escaped.
    const ProcessEvent event{clock_(),           kind,
                             std::move(word),    shown_text(subject),
                             shown_text(before), shown_text(after),
                             shown_text(detail), said};
    Note(event);
}

void ProcessObserver::TellWhy(EventKind kind, std::string word, std::string subject,
                              const Message& why) {
    Tell(kind, std::move(word), std::move(subject), {}, {}, why.English(), why);
}

// Takes the tracker's answer as it comes, so callers need not check whether a run ended. The
// limits in force at this moment judge the whole run, even if they were changed while it went on.
// Sinks get the run before its verdict event.
void ProcessObserver::TellRun(const std::optional<RunSummary>& run) {
    if (!run) return;
    RunSummary judged = *run;
    judged.verdict = judge_run(judged, limits_);
    sinks_.Tell(&ProcessSink::OnRun, judged);
    Tell(EventKind::verdict, "verdict", utc_text(judged.start.wall), {},
         verdict_word(judged.verdict->word), broken_text(*judged.verdict));
}

void ProcessObserver::EndSendFailures() {
    // One reading of the clock closes all the episodes at the same moment. Five failures, the
    // first at 10 s and closed at 14 s, give a count of 5 over 4 seconds.
    const Stamp now = clock_();
    for (const auto& [kind, failures] : failing_) {
        const Message took =
            Message{QT_TRANSLATE_NOOP("Trend", "in %1 s"),
                    {MessageArg::Decimal(seconds_text(now.mono - failures.since.mono))}}
                .In("Trend");
        Tell(EventKind::send_failed_end, "send_failed_end", trace_escape(kind), {},
             std::to_string(failures.count), took.English(), took);
    }
    // Without this the next failure of a known kind would only be counted and never told.
    failing_.clear();
}

void ProcessObserver::Connected(const std::string& port) {
    // A new Connect lets the old line go, and with it the run it carried.
    EndSendFailures();
    // Told before the connect event, so the old run's verdict precedes the new connection in the
    // record.
    TellRun(runs_.End(clock_(), "connect"));
    Tell(EventKind::connect, "connect", port);
}

void ProcessObserver::ConnectFailed(const std::string& port, const Message& reason) {
    TellWhy(EventKind::connect_failed, "connect_failed", port, reason);
}

void ProcessObserver::ReadPassStarted() {
    Tell(EventKind::read, "read");
}

void ProcessObserver::ParameterWritten(char letter, std::optional<std::int32_t> before,
                                       std::int32_t value) {
    const ParameterDescription& p = parameter(letter);
    Tell(EventKind::parameter, "parameter", p.column, Shown(before, p), Shown(value, p));
}

void ProcessObserver::VersionAccepted(const std::string& code, const VersionRow* row) {
    // A code without a row is still recorded, as the subject.
    Tell(EventKind::version, "version", code, {}, {}, row ? row->name : "unknown generator");
}

void ProcessObserver::VersionRejected() {
    Tell(EventKind::version_not_read, "version_not_read");
}

void ProcessObserver::StatusAccepted(const StatusReading& reading) {
    ParametersInForce in_force;
    for (std::size_t i = 0; i < panel_order.size(); ++i)
        in_force[i] = model_.in_force(panel_order[i]);
    const Sample sample{clock_(), reading, model_.poti(), model_.has_ac_current(), in_force};
    sinks_.Tell(&ProcessSink::OnSample, sample);
    // Taken before Add changes the tracker, to compare with the open run afterwards.
    const std::optional<RunSummary> before = runs_.Open(sample.at);
    // A run that ended is told before the one that the same sample may open.
    TellRun(runs_.Add(sample));
    const std::optional<RunSummary> begun = runs_.Open(sample.at);
    // Comparing the starts catches a reply after a silence, which ends one run and opens another:
    // a run is open both before and after, but with different starts.
    if (begun && (!before || before->start.mono != begun->start.mono)) {
        // The record's mark of a run under way: the runs file has its row only once it ends.
        sinks_.Tell(&ProcessSink::OnEvent, run_begun_event(clock_(), *begun));
        sinks_.Tell(&ProcessSink::OnRunBegun, *begun);
    }

    const bool red = beyond_threshold(Channel::ov, reading.ov);
    // No earlier reading counts as below the threshold: a first reading in the red is told, a
    // first one below it is not. The side is kept across a lost line, so a voltage still red
    // afterwards is not told again.
    if (ov_red_.value_or(false) != red)
        Tell(red ? EventKind::voltage_red : EventKind::voltage_below_red,
             red ? "output_voltage_red" : "output_voltage_below_red", {}, {},
             std::to_string(reading.ov));
    ov_red_ = red;
}

void ProcessObserver::StatusMissed() {
    const Stamp at = clock_();
    TellRun(runs_.Miss(at));
    sinks_.Tell(&ProcessSink::OnStatusMissed, at);
}

void ProcessObserver::RunStateChanged(unsigned char before, unsigned char now) {
    // Only the words are recorded here; runs open and end by the status samples.
    Tell(EventKind::run_state, "run_state", {}, run_state_word(before), run_state_word(now));
}

void ProcessObserver::ConnectionLost(const Message& reason) {
    // The run ends before the loss is told. Send failures stay open, since they go on being
    // counted until the line is back.
    TellRun(runs_.End(clock_(), "line_lost"));
    TellWhy(EventKind::line_lost, "line_lost", {}, reason);
}

void ProcessObserver::ConnectionBack() {
    EndSendFailures();
    Tell(EventKind::line_back, "line_back");
}

void ProcessObserver::ChangesDropped(const std::string& port,
                                     const std::vector<DroppedChange>& changes) {
    for (const DroppedChange& change : changes) {
        const ParameterDescription& p = parameter(change.letter);
        const Message why{QT_TRANSLATE_NOOP("Errors", "the line to %1 was lost"), {port}};
        // The value before is left empty; the event carries only the value that was dropped.
        Tell(EventKind::change_dropped, "change_dropped", p.column, {}, Shown(change.value, p),
             why.English(), why);
    }
}

void ProcessObserver::ActionSent(Action action) {
    Tell(EventKind::action, ActionWord(action), ActionWord(action));
}

void ProcessObserver::ActionFailed(Action action, const Message& reason) {
    // For an action whose word is "start", the event's word is "start_failed" and its subject
    // "start".
    TellWhy(EventKind::action_failed, ActionWord(action) + "_failed", ActionWord(action), reason);
}

void ProcessObserver::WriteFailed(const Frame& frame, const Message& reason) {
    // A line that stays stalled fails the same frames every few ticks: the first failure of
    // each kind is told, the rest are counted until the line is back. A kind is known by its
    // frames' head: a set frame without its value (#05p), a query without its CR.
    SendFailures& failures = failing_[frame.bytes.substr(0, frame.head)];
    // The count goes up either way: the first failure finds 0 and goes on, later ones return here,
    // so the start time stays that of the first.
    if (failures.count++ > 0) return;
    failures.since = clock_();
    TellWhy(EventKind::send_failed, "send_failed", trace_escape(frame.bytes), reason);
}

void ProcessObserver::LineEchoes() {
    Tell(EventKind::line_echoes, "line_echoes", {}, {}, {}, echo_meaning);
}
