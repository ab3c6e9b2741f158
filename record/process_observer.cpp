#include "record/process_observer.h"

#include <cctype>
#include <utility>

#include "link/echo.h"
#include "link/line_trace.h"
#include "platform/core/shown_text.h"
#include "record/csv.h"

namespace {

// The record's word for an action: its button's caption in lower case.
std::string ActionWord(Action action) {
    std::string word(action_name(action));
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// The kind of a frame: a set frame without its value (#05p), any other frame as it is, without
// its CR. The cycle writes each kind again and again while the line fails.
std::string_view FrameKind(std::string_view frame) {
    while (!frame.empty() && frame.back() == '\r')
        frame.remove_suffix(1);
    while (!frame.empty() && frame.back() >= '0' && frame.back() <= '9')
        frame.remove_suffix(1);
    return frame;
}

std::string Shown(const std::optional<std::int32_t>& wire, const ParameterDescription& parameter) {
    return wire ? std::to_string(std::int64_t{*wire} * parameter.scale) : std::string();
}

}  // namespace

ProcessObserver::ProcessObserver(const GeneratorModel& model, Clock clock)
    : model_(model), clock_(std::move(clock)) {}

void ProcessObserver::AddSink(ProcessSink* sink) {
    sinks_.push_back(sink);
}

std::optional<RunSummary> ProcessObserver::OpenRun() const {
    return runs_.Open(clock_());
}

void ProcessObserver::Tell(EventKind kind, std::string word, std::string subject,
                           std::string before, std::string after, std::string detail) {
    // Port names, reasons and version codes come from outside: shown and written escaped.
    const ProcessEvent event{clock_(),           kind,
                             std::move(word),    shown_text(subject),
                             shown_text(before), shown_text(after),
                             shown_text(detail)};
    for (ProcessSink* sink : sinks_)
        sink->OnEvent(event);
}

void ProcessObserver::TellRun(const std::optional<RunSummary>& run) {
    if (!run) return;
    for (ProcessSink* sink : sinks_)
        sink->OnRun(*run);
}

void ProcessObserver::EndSendFailures() {
    const Stamp now = clock_();
    for (const auto& [kind, failures] : failing_)
        Tell(EventKind::send_failed_end, "send_failed_end", trace_escape(kind), {},
             std::to_string(failures.count),
             "in " + seconds_text(now.mono - failures.since.mono) + " s");
    failing_.clear();
}

void ProcessObserver::Connected(const std::string& port) {
    // A new Connect lets the old line go, and with it the run it carried.
    EndSendFailures();
    TellRun(runs_.End(clock_(), "connect"));
    Tell(EventKind::connect, "connect", port);
}

void ProcessObserver::ConnectFailed(const std::string& port, const std::string& reason) {
    Tell(EventKind::connect_failed, "connect_failed", port, {}, {}, reason);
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
    Tell(EventKind::version, "version", code, {}, {}, row ? row->name : "unknown generator");
}

void ProcessObserver::VersionRejected() {
    Tell(EventKind::version_not_read, "version_not_read");
}

void ProcessObserver::PotiAccepted(std::int32_t value) {
    poti_ = value;
}

void ProcessObserver::StatusAccepted(const StatusReading& reading) {
    ParametersInForce in_force;
    for (std::size_t i = 0; i < panel_order.size(); ++i)
        in_force[i] = model_.in_force(panel_order[i]);
    const Sample sample{clock_(), reading, poti_, model_.has_ac_current(), in_force};
    last_reply_ = sample.at;
    for (ProcessSink* sink : sinks_)
        sink->OnSample(sample);
    const bool running = runs_.Open(sample.at).has_value();
    TellRun(runs_.Add(sample));
    if (!running)
        if (const auto begun = runs_.Open(sample.at))
            for (ProcessSink* sink : sinks_)
                sink->OnRunBegun(*begun);

    const bool red = beyond_threshold(Channel::ov, reading.ov);
    if (ov_red_.value_or(false) != red)
        Tell(red ? EventKind::voltage_red : EventKind::voltage_below_red,
             red ? "output_voltage_red" : "output_voltage_below_red", {}, {},
             std::to_string(reading.ov));
    ov_red_ = red;
}

void ProcessObserver::StatusMissed() {
    const Stamp at = clock_();
    if (last_reply_ && at.mono - last_reply_->mono >= kSilence)
        TellRun(runs_.End(*last_reply_, "no_reply"));
    for (ProcessSink* sink : sinks_)
        sink->OnStatusMissed(at);
}

void ProcessObserver::RunStateChanged(unsigned char before, unsigned char now) {
    Tell(EventKind::run_state, "run_state", {}, run_state_word(before), run_state_word(now));
}

void ProcessObserver::ConnectionLost(const std::string& reason) {
    TellRun(runs_.End(clock_(), "line_lost"));
    Tell(EventKind::line_lost, "line_lost", {}, {}, {}, reason);
}

void ProcessObserver::ConnectionBack() {
    EndSendFailures();
    Tell(EventKind::line_back, "line_back");
}

void ProcessObserver::ActionSent(Action action) {
    Tell(EventKind::action, ActionWord(action), ActionWord(action));
}

void ProcessObserver::ActionFailed(Action action, const std::string& reason) {
    Tell(EventKind::action_failed, ActionWord(action) + "_failed", ActionWord(action), {}, {},
         reason);
}

void ProcessObserver::WriteFailed(std::string_view frame, const std::string& reason) {
    // A line that stays stalled fails the same frames every few ticks: the first failure of
    // each kind is told, the rest are counted until the line is back.
    SendFailures& failures = failing_[std::string(FrameKind(frame))];
    if (failures.count++ > 0) return;
    failures.since = clock_();
    Tell(EventKind::send_failed, "send_failed", trace_escape(frame), {}, {}, reason);
}

void ProcessObserver::LineEchoes() {
    Tell(EventKind::line_echoes, "line_echoes", {}, {}, {}, echo_meaning);
}
