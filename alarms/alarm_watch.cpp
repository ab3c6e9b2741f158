/*
 * Decides from readings, connection news, verdicts and the passing of time which conditions stand,
 * and tells the book. Raise and Clear stamp the moment and hand the book's transitions to the
 * callback, so a repeated raise or clear passes nothing on. The silence check rests on answered_
 * and line_lost_, which the connection handlers and each accepted status keep up to date.
 */
#include "alarms/alarm_watch.h"

#include <utility>

namespace {

std::string RedLimit(Channel c) {
    // Only for a channel that has a threshold; here it is asked for ov alone.
    return std::to_string(channel(c).threshold->from);
}

// A number as the page shows it, alone or with its unit.
Message Number(long long n, const char* text = "%1") {
    return {text, {std::to_string(n)}};
}

}  // namespace

ProcessEvent alarm_event(const AlarmTransition& t) {
    // Words and message stay untranslated here, so the record reads the same in any window
    // language.
    return {t.at,
            EventKind::alarm,
            "alarm",
            condition_word(t.condition),
            state_word(t.before),
            state_word(t.after),
            t.message.English()};
}

AlarmWatch::AlarmWatch(Clock clock, std::function<void(const AlarmTransition&)> note)
    : clock_(std::move(clock)), note_(std::move(note)) {}

void AlarmWatch::Note(const std::vector<AlarmTransition>& transitions) {
    for (const AlarmTransition& t : transitions)
        note_(t);
}

void AlarmWatch::Raise(AlarmCondition condition, Message message, Message value, Message limit) {
    Note(book_.Raise(condition, clock_(), std::move(message), std::move(value), std::move(limit)));
}

void AlarmWatch::Clear(AlarmCondition condition) {
    Note(book_.Clear(condition, clock_()));
}

void AlarmWatch::Happened(AlarmCondition condition, Message message, Message value) {
    // Leaves the alarm returned and unacknowledged after two transitions, normal to active and
    // active to returned. The same fact again before the acknowledgement raises its count.
    Raise(condition, std::move(message), std::move(value));
    Clear(condition);
}

void AlarmWatch::Acknowledge(int id) {
    Note(book_.Acknowledge(id, clock_()));
}

void AlarmWatch::AcknowledgeAll() {
    Note(book_.AcknowledgeAll(clock_()));
}

void AlarmWatch::Check() {
    if (!answered_ || line_lost_) return;
    const auto silent = clock_().mono - answered_->mono;
    // With the last reply at 10.0 s, a check at 11.9 s does nothing and one at 12.1 s raises with
    // "2 s". Later checks only renew the text of the standing alarm, which changes once a full
    // second.
    if (silent < kNoReply) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(silent).count();
    Raise(AlarmCondition::no_reply,
          {QT_TRANSLATE_NOOP("Alarms", "No status reply from %1 for %2 s"),
           {port_, std::to_string(seconds)}},
          Number(seconds, QT_TRANSLATE_NOOP("Alarms", "%1 s")),
          Number(kNoReply.count(), QT_TRANSLATE_NOOP("Alarms", "%1 s")));
}

void AlarmWatch::See(const RecordState& record) {
    // Runs at each look. The clear does not disturb a stop reported below, as that alarm is
    // already returned.
    if (record.stuck)
        Raise(AlarmCondition::record_failing,
              {QT_TRANSLATE_NOOP("Alarms", "The record takes nothing: %1 rows dropped"),
               {std::to_string(record.dropped)}},
              Number(record.dropped, QT_TRANSLATE_NOOP("Alarms", "%1 rows")));
    else
        Clear(AlarmCondition::record_failing);
    // A problem not seen before, or one of a later Start, is a new failure.
    const bool seen = record.problem == last_problem_ && record.since.mono == last_since_.mono;
    if (!seen && !record.problem.empty() && !record.recording)
        Happened(AlarmCondition::record_failing,
                 {QT_TRANSLATE_NOOP("Alarms", "The record stopped: %1"), {record.problem}});
    // Remembered so that the next look does not report the same failure again.
    last_problem_ = record.problem;
    last_since_ = record.since;
}

void AlarmWatch::Connected(const std::string& port) {
    port_ = port;
    // Connecting counts as an answer, so a line that never replies is reported 2 s later.
    answered_ = clock_();
    Clear(AlarmCondition::no_reply);
}

void AlarmWatch::PortClosed() {
    answered_.reset();
    Clear(AlarmCondition::no_reply);
}

void AlarmWatch::StatusAccepted(const StatusReading& reading) {
    answered_ = clock_();
    Clear(AlarmCondition::no_reply);
    // Each reading settles the three conditions anew: going from '2' to '3' ends blocking and
    // raises overvoltage, and a high output voltage can stand beside either.
    if (reading.run_state == '2')
        Raise(AlarmCondition::blocking,
              {QT_TRANSLATE_NOOP("Alarms", "The generator reports blocking")});
    else
        Clear(AlarmCondition::blocking);
    if (reading.run_state == '3')
        Raise(AlarmCondition::overvoltage,
              {QT_TRANSLATE_NOOP("Alarms", "The generator reports overvoltage")});
    else
        Clear(AlarmCondition::overvoltage);
    if (beyond_threshold(Channel::ov, reading.ov))
        Raise(AlarmCondition::output_voltage_high,
              {QT_TRANSLATE_NOOP("Alarms", "Output voltage %1 at or above %2"),
               {std::to_string(reading.ov), RedLimit(Channel::ov)}},
              Number(reading.ov), verbatim(RedLimit(Channel::ov)));
    else
        Clear(AlarmCondition::output_voltage_high);
}

// The line's own alarm tells of the episode: a silence is no news while the line is lost.
void AlarmWatch::ConnectionLost(const Message& reason) {
    line_lost_ = true;
    Clear(AlarmCondition::no_reply);
    Raise(AlarmCondition::line_lost,
          {QT_TRANSLATE_NOOP("Alarms", "The line to %1 was lost: %2"), {port_, reason}});
}

void AlarmWatch::ConnectionBack() {
    line_lost_ = false;
    // The silence starts afresh here; otherwise the first check after a minute's loss would count
    // that minute as no reply.
    answered_ = clock_();
    Clear(AlarmCondition::line_lost);
}

void AlarmWatch::OnEvent(const ProcessEvent& event) {
    // Other kinds are passed over, the alarm events made from this watch's own transitions among
    // them.
    if (event.kind != EventKind::verdict || event.after != verdict_word(VerdictWord::reject))
        return;
    Happened(AlarmCondition::run_rejected,
             {QT_TRANSLATE_NOOP("Alarms", "A run was judged reject: %1"), {event.detail}},
             verbatim(event.detail));
}
