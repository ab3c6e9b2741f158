#pragma once
// The alarms of the session and their states, after the process industry's alarm management
// (ISA-18.2, IEC 62682): a condition raises an alarm, the operator acknowledges it, the
// condition returns; an alarm is over (normal) once it has both returned and been
// acknowledged. Pure: no window, no port, the moments given in.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/message.h"
#include "record/stamp.h"

enum class AlarmCondition : std::uint8_t {
    blocking,
    overvoltage,
    output_voltage_high,
    no_reply,
    line_lost,
    record_failing,
    run_rejected,
};

inline constexpr std::array<AlarmCondition, 7> alarm_conditions = {
    AlarmCondition::blocking,     AlarmCondition::overvoltage, AlarmCondition::output_voltage_high,
    AlarmCondition::no_reply,     AlarmCondition::line_lost,   AlarmCondition::record_failing,
    AlarmCondition::run_rejected,
};

// The condition's word in the events record: blocking, overvoltage, output_voltage_high, ...
const char* condition_word(AlarmCondition condition);
// The condition in the operator's words: "Run state blocking".
const char* condition_caption(AlarmCondition condition);

// normal: returned and acknowledged (or never raised); active: the condition stands and
// nobody has acknowledged it; acknowledged: it stands and has been acknowledged; returned:
// it is over but nobody has acknowledged it.
enum class AlarmState : std::uint8_t { normal, active, acknowledged, returned };
// The state's word in the events record.
const char* state_word(AlarmState state);
// The state in the operator's words: "Active, not acknowledged".
const char* state_caption(AlarmState state);

struct Alarm {
    int id = 0;
    AlarmCondition condition{};
    AlarmState state = AlarmState::normal;
    Stamp began;        // when it was first raised
    Stamp last_raised;  // when its condition last came (again)
    std::optional<Stamp> acknowledged_at, returned_at;
    // How often its condition came: a condition that comes back within the chattering hold
    // counts here instead of raising another alarm.
    int count = 1;
    // The value that raised it and the limit it reached, as shown; empty where there is none.
    // Texts of the context "Alarms", as the message.
    Message value, limit;
    Message message;

    // Needs the operator: not acknowledged yet.
    bool unacknowledged() const {
        return state == AlarmState::active || state == AlarmState::returned;
    }
};

// One change of an alarm's state, as the events record and the history keep it.
struct AlarmTransition {
    Stamp at;
    int id = 0;
    AlarmCondition condition{};
    AlarmState before{}, after{};
    Message message;
};

class AlarmBook {
  public:
    // A condition that returns and comes back within this is the same alarm, counted.
    static constexpr std::chrono::seconds kChatterHold{10};

    // The condition stands, with the value and limit that show it. An alarm already standing
    // only takes the new value; a returned one becomes active again; one that went normal less
    // than kChatterHold ago stands again as it was acknowledged; otherwise a new one is raised.
    std::vector<AlarmTransition> Raise(AlarmCondition condition, const Stamp& at, Message message,
                                       Message value = {}, Message limit = {});
    // The condition is over.
    std::vector<AlarmTransition> Clear(AlarmCondition condition, const Stamp& at);
    // The operator has seen it; this changes nothing but the alarm's state.
    std::vector<AlarmTransition> Acknowledge(int id, const Stamp& at);
    std::vector<AlarmTransition> AcknowledgeAll(const Stamp& at);

    // The alarms not yet normal, newest (last raised) first.
    std::vector<const Alarm*> Standing() const;
    // The alarm the alarm line names: the newest that is not acknowledged, else the newest
    // standing; nullptr when none stands.
    const Alarm* Headline() const;
    // Every transition of the session, in order.
    const std::vector<AlarmTransition>& History() const { return history_; }
    const Alarm* Find(int id) const;
    // Counts every change, so that a view knows when to show the book again.
    std::uint64_t generation() const { return generation_; }

  private:
    // The latest alarm of a condition; nullptr when it never came.
    Alarm* Latest(AlarmCondition condition);
    std::vector<AlarmTransition> Move(Alarm& alarm, AlarmState to, const Stamp& at);

    std::vector<Alarm> alarms_;
    std::vector<AlarmTransition> history_;
    std::uint64_t generation_ = 0;
};
