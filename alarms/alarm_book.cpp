/*
 * Keeps the session's alarms and moves them through their states. Raise and Clear look up the
 * latest alarm of a condition, Acknowledge goes by id, and all three end in Move, which sets the
 * state, appends to the history, counts the change and returns the transition for the caller to
 * pass on. Alarms are appended and never removed, so an id is the alarm's place in the list
 * counted from 1, and 0 names none. Pointers handed out hold only until the next new alarm, since
 * the growing vector may move its elements.
 */
#include "alarms/alarm_book.h"

#include <algorithm>
#include <utility>

// Marked for translation too: the trend's events list names the condition by this word, and
// the window shows it in the operator's words (in English the word as the record has it).
const char* condition_word(AlarmCondition condition) {
    // The macro only marks the literal and gives it back unchanged, so the record gets the same
    // word in any language. Without a default label a compiler can warn when a new condition is
    // left out; a value outside the enum ends in the empty text.
    switch (condition) {
        case AlarmCondition::blocking:
            return QT_TRANSLATE_NOOP("Alarms", "blocking");
        case AlarmCondition::overvoltage:
            return QT_TRANSLATE_NOOP("Alarms", "overvoltage");
        case AlarmCondition::output_voltage_high:
            return QT_TRANSLATE_NOOP("Alarms", "output_voltage_high");
        case AlarmCondition::no_reply:
            return QT_TRANSLATE_NOOP("Alarms", "no_reply");
        case AlarmCondition::line_lost:
            return QT_TRANSLATE_NOOP("Alarms", "line_lost");
        case AlarmCondition::record_failing:
            return QT_TRANSLATE_NOOP("Alarms", "record_failing");
        case AlarmCondition::run_rejected:
            return QT_TRANSLATE_NOOP("Alarms", "run_rejected");
    }
    return "";
}

const char* condition_caption(AlarmCondition condition) {
    switch (condition) {
        case AlarmCondition::blocking:
            return QT_TRANSLATE_NOOP("Alarms", "Run state blocking");
        case AlarmCondition::overvoltage:
            return QT_TRANSLATE_NOOP("Alarms", "Run state overvoltage");
        case AlarmCondition::output_voltage_high:
            return QT_TRANSLATE_NOOP("Alarms", "Output voltage high");
        case AlarmCondition::no_reply:
            return QT_TRANSLATE_NOOP("Alarms", "No status reply");
        case AlarmCondition::line_lost:
            return QT_TRANSLATE_NOOP("Alarms", "Line lost");
        case AlarmCondition::record_failing:
            return QT_TRANSLATE_NOOP("Alarms", "Record failing");
        case AlarmCondition::run_rejected:
            return QT_TRANSLATE_NOOP("Alarms", "Run rejected");
    }
    return "";
}

const char* state_word(AlarmState state) {
    switch (state) {
        case AlarmState::normal:
            return QT_TRANSLATE_NOOP("Alarms", "normal");
        case AlarmState::active:
            return QT_TRANSLATE_NOOP("Alarms", "active");
        case AlarmState::acknowledged:
            return QT_TRANSLATE_NOOP("Alarms", "acknowledged");
        case AlarmState::returned:
            return QT_TRANSLATE_NOOP("Alarms", "returned");
    }
    return "";
}

const char* state_caption(AlarmState state) {
    switch (state) {
        case AlarmState::normal:
            return QT_TRANSLATE_NOOP("Alarms", "Normal");
        case AlarmState::active:
            return QT_TRANSLATE_NOOP("Alarms", "Active, not acknowledged");
        case AlarmState::acknowledged:
            return QT_TRANSLATE_NOOP("Alarms", "Active, acknowledged");
        case AlarmState::returned:
            return QT_TRANSLATE_NOOP("Alarms", "Returned, not acknowledged");
    }
    return "";
}

// Searched from the back: a new alarm is added only once the one before it is normal and past the
// hold, so of a condition's alarms only the last can still stand or come back.
Alarm* AlarmBook::Latest(AlarmCondition condition) {
    const auto latest = std::find_if(alarms_.rbegin(), alarms_.rend(), [condition](const Alarm& a) {
        return a.condition == condition;
    });
    return latest == alarms_.rend() ? nullptr : &*latest;
}

const Alarm* AlarmBook::Find(int id) const {
    const auto found = std::ranges::find(alarms_, id, &Alarm::id);
    return found == alarms_.end() ? nullptr : &*found;
}

std::vector<AlarmTransition> AlarmBook::Move(Alarm& alarm, AlarmState to, const Stamp& at) {
    const AlarmState before = std::exchange(alarm.state, to);
    // The message is copied as it stands now, so Raise stores the new one before it moves the
    // alarm.
    const AlarmTransition transition{at, alarm.id, alarm.condition, before, to, alarm.message};
    history_.push_back(transition);
    ++generation_;
    return {transition};
}

std::vector<AlarmTransition> AlarmBook::Raise(AlarmCondition condition, const Stamp& at,
                                              Message message, Message value, Message limit) {
    Alarm* alarm = Latest(condition);
    const bool standing =
        alarm && (alarm->state == AlarmState::active || alarm->state == AlarmState::acknowledged);
    // The hold runs from the return, not from the acknowledgement. Returned at 5 s and
    // acknowledged at 12 s, an alarm raised at 14 s is 9 s on and the same one; raised at 16 s it
    // is 11 s on and a new one. Exactly 10 s makes a new one too.
    const bool chattering = alarm && alarm->state == AlarmState::normal && alarm->returned_at &&
                            at.mono - alarm->returned_at->mono < kChatterHold;
    if (!alarm || (alarm->state == AlarmState::normal && !chattering)) {
        alarm = &alarms_.emplace_back();
        // Taken after the append, so the first alarm gets id 1.
        alarm->id = static_cast<int>(alarms_.size());
        alarm->condition = condition;
        alarm->began = alarm->last_raised = at;
    } else if (!standing) {
        // Returned or chattering: the same alarm is counted once more and loses its return moment,
        // as its condition stands again.
        ++alarm->count;
        alarm->last_raised = at;
        alarm->returned_at.reset();
    }
    // Compared before the moves below overwrite the old texts. Only a standing alarm needs the
    // answer, since Move counts the other cases.
    const bool changed = alarm->value != value || alarm->message != message;
    alarm->value = std::move(value);
    alarm->limit = std::move(limit);
    alarm->message = std::move(message);
    if (standing) {
        // A repeated raise is no transition and leaves the history alone, but a new value or
        // message must still count, or a view would go on showing the old one.
        if (changed) ++generation_;
        return {};
    }
    // Came back while it waited to be acknowledged: it needs the operator as before. Came back
    // after it was acknowledged and went normal: it was seen, and stands acknowledged.
    return Move(*alarm, chattering ? AlarmState::acknowledged : AlarmState::active, at);
}

std::vector<AlarmTransition> AlarmBook::Clear(AlarmCondition condition, const Stamp& at) {
    Alarm* alarm = Latest(condition);
    if (!alarm) return {};
    // Clearing an alarm that does not stand changes nothing and keeps its first return moment, so
    // callers can clear on each good reading.
    switch (alarm->state) {
        case AlarmState::active:
            alarm->returned_at = at;
            return Move(*alarm, AlarmState::returned, at);
        case AlarmState::acknowledged:
            alarm->returned_at = at;
            return Move(*alarm, AlarmState::normal, at);
        case AlarmState::normal:
        case AlarmState::returned:
            return {};
    }
    return {};
}

std::vector<AlarmTransition> AlarmBook::Acknowledge(int id, const Stamp& at) {
    const auto found = std::ranges::find(alarms_, id, &Alarm::id);
    // An unknown id or an alarm already acknowledged gives no transition, and the moment of the
    // first acknowledgement stays.
    if (found == alarms_.end() || !found->unacknowledged()) return {};
    found->acknowledged_at = at;
    return Move(*found,
                found->state == AlarmState::active ? AlarmState::acknowledged : AlarmState::normal,
                at);
}

std::vector<AlarmTransition> AlarmBook::AcknowledgeAll(const Stamp& at) {
    std::vector<AlarmTransition> all;
    // Acknowledging changes states but adds no alarm, so the pointers in this list stay good
    // through the loop.
    for (const Alarm* alarm : Standing())
        for (AlarmTransition& t : Acknowledge(alarm->id, at))
            all.push_back(std::move(t));
    return all;
}

std::vector<const Alarm*> AlarmBook::Standing() const {
    std::vector<const Alarm*> standing;
    for (const Alarm& alarm : alarms_)
        if (alarm.state != AlarmState::normal) standing.push_back(&alarm);
    // Two alarms raised at the same moment are ordered by id, the higher first, so the order does
    // not depend on where they lie in the list.
    std::ranges::stable_sort(standing, [](const Alarm* a, const Alarm* b) {
        return a->last_raised.mono != b->last_raised.mono
                   ? a->last_raised.mono > b->last_raised.mono
                   : a->id > b->id;
    });
    return standing;
}

const Alarm* AlarmBook::Headline() const {
    const std::vector<const Alarm*> standing = Standing();
    // The list is newest first, so the first match is the newest: an unacknowledged alarm of 10:02
    // comes before an acknowledged one of 10:05.
    const auto unacknowledged = std::ranges::find_if(standing, &Alarm::unacknowledged);
    if (unacknowledged != standing.end()) return *unacknowledged;
    return standing.empty() ? nullptr : standing.front();
}
