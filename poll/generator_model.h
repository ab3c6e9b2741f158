#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames.h"
#include "platform/core/message.h"
#include "poll/descriptions.h"
#include "poll/ordered_events.h"
#include "poll/version_table.h"

// What one accepted status reply carries, as converted from its fields.
struct StatusReading {
    std::int32_t phase = 0;
    std::int32_t current = 0;
    std::int32_t tracking = 0;
    std::int32_t acc = 0;
    std::int32_t ov = 0;
    unsigned char run_state = 0;
};

// An operator's change that was never sent: the parameter and its value in the wire's units.
struct DroppedChange {
    char letter;
    std::int32_t value;
};

// Told what happened to the generator, in the order it happened, on the window's thread.
// Every member has an empty default, so an observer overrides only what it shows or keeps.
// The state is changed before the event is told; what an observer changes while it is told is
// told after the event under way has reached every observer (poll/ordered_events.h).
class ModelObserver {
  public:
    virtual ~ModelObserver() = default;

    // The first tick that found the port open, and a failed Connect that closed it again.
    virtual void PortSeenOpen() {}
    virtual void PortClosed() {}
    // Connect opened a port under this name, or failed to and why.
    virtual void Connected(const std::string& /*port*/) {}
    virtual void ConnectFailed(const std::string& /*port*/, const Message& /*reason*/) {}
    // The read pass starts over (Read pressed).
    virtual void ReadPassStarted() {}
    // A parameter's value reply of the read pass was accepted: it is the value in force.
    virtual void ParameterAccepted(char /*letter*/, std::int32_t /*value*/) {}
    // The read pass is done: each answered parameter's slider stands at its value, clamped
    // into its range, and nothing is pending because of it.
    virtual void ReadPassDone() {}
    // The operator set a parameter (or its pending value was clamped into a new range): the
    // value is stored and the parameter is pending.
    virtual void ParameterMoved(char /*letter*/, std::int32_t /*value*/) {}
    // A parameter's range changed and its slider's position was clamped into it.
    virtual void RangeChanged(char /*letter*/, Range /*range*/) {}
    // A set frame went out; before is the value in force until then, none if none was known.
    virtual void ParameterWritten(char /*letter*/, std::optional<std::int32_t> /*before*/,
                                  std::int32_t /*value*/) {}
    // The version reply: accepted with its code and the matching row (nullptr for an unknown
    // generator), or not accepted.
    virtual void VersionAccepted(const std::string& /*code*/, const VersionRow* /*row*/) {}
    virtual void VersionRejected() {}
    virtual void PotiAccepted(std::int32_t /*value*/) {}
    virtual void StatusAccepted(const StatusReading& /*reading*/) {}
    // A status step whose read was not accepted.
    virtual void StatusMissed() {}
    virtual void RunStateChanged(unsigned char /*before*/, unsigned char /*now*/) {}
    // The line failed under a read or a write, once per failure episode; back when the
    // episode ends (GeneratorModel::LoseLine).
    virtual void ConnectionLost(const Message& /*reason*/) {}
    virtual void ConnectionBack() {}
    // The operator's changes that had not reached the generator when the line to this port
    // was lost, dropped as the line came back (before ConnectionBack), in the order f p w m s d
    // r u: nothing goes out later on its own.
    virtual void ChangesDropped(const std::string& /*port*/,
                                const std::vector<DroppedChange>& /*changes*/) {}
    // An action frame reached the line, or did not and why.
    virtual void ActionSent(Action /*action*/) {}
    virtual void ActionFailed(Action /*action*/, const Message& /*reason*/) {}
    // A frame of the poll cycle (a query or a set frame) could not be written.
    virtual void WriteFailed(const Frame& /*frame*/, const Message& /*reason*/) {}
    // What comes back began with the frames just sent: the adapter echoes them (a two-wire
    // RS-485 adapter without echo suppression). Once for each port connected.
    virtual void LineEchoes() {}
    // A reply came, whole or its end, only after the step that looked for it: the line
    // answers late. Once for each port connected.
    virtual void RepliesLate() {}
};

// The state of the poll cycle, and the one place that tells observers what the generator did.
// It owns the eight parameters: the slider's range and position, the stored value, the pending
// flag, whether this read pass answered, and the value in force on the generator. It never
// touches a port or a control: the cycle (poll/poll_cycle.h) and the operator's acts change it,
// the window and the record observe it.
//
// The protocol's names and where each one is kept:
//   poll_step                                  step_
//   freq_value, freq_pending, freq_answered    parameters_[0]: value, pending, answered
//   power_value, power_pending, power_answered parameters_[1]
//   pwmp_value, pwmp_pending, pwmp_answered    parameters_[2]
//   pwmr_value, pwmr_pending, pwmr_answered    parameters_[3]
//   sweep_value, sweep_pending, sweep_answered parameters_[4]
//   ds_value, ds_pending, ds_answered          parameters_[5]
//   trr_value, trr_pending, trr_answered       parameters_[6]
//   up_value, up_pending, up_answered          parameters_[7]
//   poti_value                                 poti_
//   phase_value, current_value, tracking_value,
//   acc_value, ov_value, run_state             status_: phase, current, tracking, acc, ov,
//                                              run_state
//   version_code                               version_code_
// The parameters are in the order of parameter_table (descriptions.h): f p w m s d r u.
class GeneratorModel {
  public:
    GeneratorModel();

    // The step counter, 0 to 19: the step the next connected tick runs.
    std::int8_t step() const { return step_; }
    // The last accepted poti reply; none before the first.
    std::optional<std::int32_t> poti() const { return poti_; }
    // The live status stores and the run state byte of the last accepted status reply.
    const StatusReading& status() const { return status_; }
    // The version code of the last accepted version reply; empty until one came.
    const std::string& version() const { return version_code_; }
    // True from the first failed read or write of an episode until it ends: at the first read
    // that succeeds while no write is failing.
    bool line_is_lost() const { return line_.lost; }

    // One parameter by its letter: f p w m s d r u. The value is in the wire's units.
    std::int32_t value(char letter) const { return At(letter).value; }
    bool pending(char letter) const { return At(letter).pending; }
    bool answered(char letter) const { return At(letter).answered; }
    // Where its slider stands, inside its range. After the read-back an answered value
    // differs from it only where the generator sent a value outside the range.
    std::int32_t position(char letter) const { return At(letter).position; }
    Range range(char letter) const { return At(letter).range; }
    // The value lies outside the range: the generator sent it so, and the slider stops at
    // its end.
    bool outside(char letter) const { return !range(letter).contains(value(letter)); }
    // The value in force on the generator as far as the panel knows: the last one accepted
    // from it or written to it; none before either.
    std::optional<std::int32_t> in_force(char letter) const { return At(letter).in_force; }
    // Whether the slider's position is one the operator may move from: the generator's value
    // as answered or written since the line was opened, or the operator's own change waiting
    // for the write step. It is not while no answer came since the line was opened or came
    // back, or the position was clamped into a range. Before any Connect every position is the
    // operator's own.
    bool confirmed(char letter) const;
    // False once a known generator answered: its AC current is not shown.
    bool has_ac_current() const { return has_ac_current_; }
    // True until the read-back of the read pass under way has run (before any Connect too).
    bool read_back_to_come() const;

    // Observers are told in the order they were added; the model does not own them.
    void Observe(ModelObserver* observer) { observers_.Add(observer); }
    void Forget(ModelObserver* observer) { observers_.Remove(observer); }

    // The operator's act on a parameter: a move of its slider, a typed value, a set applied.
    // The position takes the value clamped into the range; the value is stored and pending,
    // also when the position stays. Only this makes a parameter pending: the generator is
    // written only what the operator set.
    void Move(char letter, std::int32_t value);

    // The counter goes to a step, 0 to 19 (another throws): to 0 as the window is created; a
    // test or the fuzzer starts the cycle at another.
    void GoToStep(std::int8_t step);
    // The advance after a step has run: one on, from 19 back to 14.
    void AdvanceStep();

    // The changes of the poll cycle, each told to the observers after the state changed.
    void SeePortOpen();
    // A Connect that opened the port. It is another line unless the port was open under the
    // same name already: the first failure of another line is reported again.
    void ConnectTo(const std::string& port, bool another_line = true);
    void FailConnect(const std::string& port, const Message& reason);
    void StartReadPass();
    // The generator's value is the one in force; it is the stored value unless the operator's
    // change waits for the write step, which then writes the operator's value.
    void AcceptParameter(char letter, std::int32_t value);
    // The read-back: each parameter answered in this pass, and not pending, has its slider put
    // at its value, clamped into the range. The value stays as the generator sent it, also
    // outside the range, and nothing becomes pending: the read pass writes nothing back.
    void FinishReadPass();
    // The set frame of a pending parameter went out: the flag is cleared.
    void WroteParameter(char letter);
    // The reply's row gives the frequency its range (told before the version), and tells
    // whether the AC current shows. The slider's position is clamped into the range and
    // nothing becomes pending by it; an operator's value still waiting for the write step is
    // clamped with it, as a move would be.
    void AcceptVersion(const std::string& code, const VersionRow* row);
    // A version code counts once it has been read the same twice in a row on this line: a
    // single garbled reply must not narrow the frequency's range. A code that does not count
    // yet is asked again; after kVersionAsks further asks without two equal codes the last is
    // taken as an unknown generator's, and the range stays as it was.
    enum class VersionCount { counts, ask_again, unsure };
    VersionCount CountVersion(const std::string& code);
    static constexpr int kVersionAsks = 3;
    void RejectVersion();
    void AcceptPoti(std::int32_t value);
    void AcceptStatus(const StatusReading& reading);
    void MissStatus();

    // The line's failure episode. A read or a write that fails begins one, told once as
    // ConnectionLost; a write that fails keeps it going until a write succeeds; the first read
    // that succeeds after that ends it, told as ConnectionBack. LoseLine returns whether the
    // operator is to be told of this failure: only of the first one of an episode, or the
    // first since Connect opened another line, so that a lasting fault shows one box.
    // From the loss on, no position counts as the generator's and the version is read anew.
    // ReadSucceeded returns true when it ended an episode: the generator on the line may be
    // another one, so the operator's changes still pending are dropped (ChangesDropped) and the
    // cycle starts the read pass over.
    enum class LineUse { read, write };
    bool LoseLine(const Message& reason, LineUse use = LineUse::read);
    void WriteSucceeded();
    bool ReadSucceeded();

    void SentAction(Action action);
    void FailAction(Action action, const Message& reason);
    void FailWrite(const Frame& frame, const Message& reason);
    // A read began with the echo of frames sent.
    void SeeEcho();
    // A read began with what came late of the reply before.
    void SeeLateReply();

  private:
    struct Parameter {
        std::int32_t value = 0;  // in the wire's units
        bool pending = false;
        bool answered = false;
        Range range{};
        std::int32_t position = 0;
        std::optional<std::int32_t> in_force;
        bool heard = false;  // answered or written since the line was opened
    };
    struct LineEpisode {
        bool lost = false;
        bool writes_failing = false;  // a write has failed and none has succeeded since
        bool reported = false;        // a failure of it on this line has been shown
    };
    Parameter& At(char letter);
    const Parameter& At(char letter) const;
    // Nothing is known of the generator on a line just opened or lost.
    void ForgetGenerator();

    std::int8_t step_ = 0;
    std::array<Parameter, parameter_table.size()> parameters_;
    std::optional<std::int32_t> poti_;
    StatusReading status_;
    std::string version_code_;
    LineEpisode line_;
    std::string port_;       // the port Connect last opened
    std::string lost_port_;  // the port whose line the episode under way lost
    bool line_opened_ = false;
    std::optional<std::string> version_read_;  // the last code read on this line
    int version_asks_ = 0;                     // asks since the last code that counted
    bool has_ac_current_ = true;
    bool port_seen_open_ = false;
    bool echo_told_ = false;  // LineEchoes told for the port connected
    bool late_told_ = false;  // RepliesLate told for the port connected
    OrderedEvents<ModelObserver> observers_;
};

// The eight letters in the order of the write step and of the read-back: f p w m s d r u.
inline constexpr std::array<char, 8> parameter_letters = [] {
    std::array<char, 8> letters{};
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        letters[i] = parameter_table[i].letter;
    return letters;
}();
