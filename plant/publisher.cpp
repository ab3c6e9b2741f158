/*
 * Turns the model's news and the record's samples, events and runs into JSON messages and passes
 * them to send_. News of the line is noted in members, then compared as a whole with the status
 * last sent, so that repeated news sends nothing. The parameters are compared in the same way.
 * After a connect, Republish goes past both comparisons, because the broker may hold something
 * else by then.
 */
#include "plant/publisher.h"

#include <utility>

#include "plant/json_payload.h"
#include "record/csv.h"
#include "record/record_rows.h"

namespace {

OutMessage Retained(std::string topic, std::string payload) {
    // QoS 1, retained and not a reading, so that a full outbox does not pick it to drop.
    return {std::move(topic), std::move(payload), 1, true, false};
}

}  // namespace

Publisher::Publisher(GeneratorModel& model, ProcessObserver& process, std::string base_topic,
                     Send send, ProcessObserver::Clock clock)
    : model_(model),
      base_(std::move(base_topic)),
      send_(std::move(send)),
      process_(process),
      clock_(std::move(clock)),
      began_(clock_()) {
    // Registered last, so that a call coming at once finds all members set.
    process_.AddSink(this);
    model_.Observe(this);
}

Publisher::~Publisher() {
    // Both were given this object, so it leaves them before its members go.
    model_.Forget(this);
    process_.RemoveSink(this);
}

std::string Publisher::StatusPayload(const char* panel, const char* line, bool stamped) const {
    JsonObject status;
    if (stamped) status.Text("time_utc", utc_text(clock_().wall));
    status.Text("panel", panel).Text("line", line);
    const std::string& version = model_.version();
    status.MaybeText("version_code", version.empty() ? std::nullopt : std::optional(version));
    status.MaybeText("port", port_);
    status.Text("panel_version", QUORVANE_VERSION);
    status.Number("dropped_readings", std::int64_t(dropped_readings_))
        .Number("dropped_others", std::int64_t(dropped_others_));
    return std::move(status).Finish();
}

OutMessage Publisher::Status() const {
    return Retained(Topic("status"), StatusPayload("online", line_, true));
}

OutMessage Publisher::Will() const {
    JsonObject will;
    // The broker holds this text from the connect on and publishes it at an unknown later moment,
    // so it carries no time.
    will.Text("panel", "offline").Text("line", "unknown").Text("panel_version", QUORVANE_VERSION);
    return Retained(Topic("status"), std::move(will).Finish());
}

OutMessage Publisher::Offline() const {
    return Retained(Topic("status"), StatusPayload("offline", "closed", true));
}

void Publisher::Republish(const BrokerState& state) {
    dropped_readings_ = state.dropped_readings;
    dropped_others_ = state.dropped_others;
    // No payload equals the empty text, so the status goes out even if nothing in it has changed.
    // The parameters are sent directly, once there are some to send.
    status_sent_.clear();
    StatusMayHaveChanged();
    if (parameters_known_) SendParameters();
}

void Publisher::StatusMayHaveChanged() {
    // The time aside, so that only a change of what it says sends it again.
    std::string now = StatusPayload("online", line_, false);
    if (now == status_sent_) return;
    status_sent_ = std::move(now);
    send_(Status());
}

void Publisher::SendParameters() {
    JsonObject object;
    object.Text("time_utc", utc_text(clock_().wall));
    for (std::size_t i = 0; i < panel_order.size(); ++i) {
        const ParameterDescription& p = parameter(panel_order[i]);
        const auto& wire = parameters_sent_[i];
        // With a scale of 10, a wire value of 250 goes out as 2500. The product is made in 64
        // bits, so that a large 32-bit value does not overflow.
        object.Number(p.column, wire ? std::optional<std::int64_t>(std::int64_t{*wire} * p.scale)
                                     : std::nullopt);
    }
    send_(Retained(Topic("parameters"), std::move(object).Finish()));
}

void Publisher::ParametersMayHaveChanged() {
    std::array<std::optional<std::int32_t>, 8> now{};
    for (std::size_t i = 0; i < panel_order.size(); ++i)
        now[i] = model_.in_force(panel_order[i]);
    // Without the flag, a model with no value in force yet would equal the initial empty array,
    // and the first set would not be sent.
    if (parameters_known_ && now == parameters_sent_) return;
    parameters_sent_ = now;
    parameters_known_ = true;
    SendParameters();
}

void Publisher::Connected(const std::string& port) {
    port_ = port;
    line_ = "ok";
    replied_ = clock_().mono;
    StatusMayHaveChanged();
    ParametersMayHaveChanged();
}

void Publisher::ConnectFailed(const std::string& port, const Message&) {
    port_ = port;
    line_ = "closed";
    StatusMayHaveChanged();
}

void Publisher::ParameterAccepted(char, std::int32_t) {
    // The arguments are not needed: the values in force are read from the model, so accepted and
    // written parameters go through the same comparison.
    ParametersMayHaveChanged();
}

void Publisher::ParameterWritten(char, std::optional<std::int32_t>, std::int32_t) {
    ParametersMayHaveChanged();
}

void Publisher::VersionAccepted(const std::string&, const VersionRow*) {
    StatusMayHaveChanged();
}

void Publisher::VersionRejected() {
    StatusMayHaveChanged();
}

void Publisher::StatusAccepted(const StatusReading&) {
    replied_ = clock_().mono;
    line_ = "ok";
    StatusMayHaveChanged();
}

void Publisher::StatusMissed() {
    // A line that is closed or lost keeps its word. With the last reply at 10.0 s, a miss at 11.5
    // s changes nothing and one at 12.0 s gives "no_reply". The string_view makes this compare the
    // text and not the pointers.
    if (line_ == std::string_view("ok") && clock_().mono - replied_ >= kNoReply) {
        line_ = "no_reply";
        StatusMayHaveChanged();
    }
}

void Publisher::ConnectionLost(const Message&) {
    line_ = "lost";
    StatusMayHaveChanged();
}

void Publisher::ConnectionBack() {
    line_ = "ok";
    replied_ = clock_().mono;
    StatusMayHaveChanged();
}

void Publisher::OnSample(const Sample& sample) {
    JsonObject reading = record_object(sample_header(), sample_row(sample, began_),
                                       {"time_utc", "run_state"}, {"seconds"});
    // The first reading is number 1. The number is given before the outbox may drop the message,
    // so a dropped reading shows as a gap.
    reading.Number("seq", std::int64_t(++readings_));
    send_({Topic("readings"), std::move(reading).Finish(), 0, false, true});
}

void Publisher::OnEvent(const ProcessEvent& event) {
    std::string payload =
        record_object(event_header(), event_row(event, began_),
                      {"time_utc", "event", "subject", "before", "after", "detail"}, {"seconds"})
            .Finish();
    // This must come before the send below, which moves the payload away.
    if (event.kind == EventKind::alarm) AlarmChanged(event, payload);
    send_({Topic("events"), std::move(payload), 1, false, false});
}

// Each of an alarm's changes on "alarms"; the alarms not yet normal, retained on
// "alarms/active", so that a consumer that comes later finds what stands.
void Publisher::AlarmChanged(const ProcessEvent& event, const std::string& payload) {
    send_({Topic("alarms"), payload, 1, false, false});
    if (event.after == "normal")
        active_alarms_.erase(event.subject);
    else
        active_alarms_[event.subject] = payload;
    std::string list = "[";
    // The payloads are JSON objects already and are only joined: two give [a,b]. With none left
    // the text is [], which is sent too, so that it replaces the retained list.
    for (const auto& [condition, change] : active_alarms_)
        list += (list.size() > 1 ? "," : "") + change;
    send_(Retained(Topic("alarms/active"), list + "]"));
}

void Publisher::OnRun(const RunSummary& run) {
    // Not marked as a reading, so a full outbox drops a run only when no reading is waiting.
    send_({Topic("runs"),
           record_object(run_header(), run_row(run, began_), {"start_utc", "ended"},
                         {"start_seconds"})
               .Finish(),
           1, false, false});
}
