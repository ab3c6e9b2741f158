#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames.h"
#include "poll/descriptions.h"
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

// Told what happened to the generator, in the order it happened, on the window's thread.
// Every member has an empty default, so an observer overrides only what it shows or keeps.
// The state is changed before the event is told; what an observer changes while it is told is
// told after the event under way has reached every observer.
class ModelObserver {
  public:
    virtual ~ModelObserver() = default;

    // The first tick that found the port open.
    virtual void PortSeenOpen() {}
    // Connect opened a port under this name, or failed to and why.
    virtual void Connected(const std::string& /*port*/) {}
    virtual void ConnectFailed(const std::string& /*port*/, const std::string& /*reason*/) {}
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
    // The line failed under a read or a write, once per failure episode; back at the first
    // read that succeeds again.
    virtual void ConnectionLost(const std::string& /*reason*/) {}
    virtual void ConnectionBack() {}
    // An action frame reached the line, or did not and why.
    virtual void ActionSent(Action /*action*/) {}
    virtual void ActionFailed(Action /*action*/, const std::string& /*reason*/) {}
    // A frame of the poll cycle (a query or a set frame) could not be written.
    virtual void WriteFailed(std::string_view /*frame*/, const std::string& /*reason*/) {}
    // What comes back began with the frames just sent: the adapter echoes them (a two-wire
    // RS-485 adapter without echo suppression). Once for each port connected.
    virtual void LineEchoes() {}
};

// The state of the poll cycle under the names the protocol gives it, and the one place that
// tells observers what the generator did. It owns the eight parameters: the slider's range and
// position, the stored value, the pending flag, whether this read pass answered, and the value
// in force on the generator. It never touches a port or a control: the cycle
// (poll/poll_cycle.h) and the operator's acts change it, the window and the record observe it.
class GeneratorModel {
  public:
    GeneratorModel();

    // The step counter, 0 to 19: the step the next connected tick runs.
    std::int8_t step() const { return poll_step; }
    // The last accepted poti reply.
    std::int32_t poti() const { return poti_value; }
    // The live status stores and the run state byte of the last accepted status reply.
    StatusReading status() const {
        return {phase_value, current_value, tracking_value, acc_value, ov_value, run_state};
    }
    // The version code of the last accepted version reply; empty until one came.
    const std::string& version() const { return version_code; }
    // True from the first failed read or write of an episode until a read succeeds again.
    bool line_is_lost() const { return line_lost; }

    // One parameter by its letter: f p w m s d r u. The value is in the wire's units.
    std::int32_t value(char letter) const;
    bool pending(char letter) const;
    bool answered(char letter) const;
    // Where its slider stands, inside its range. After the read-back an answered value
    // differs from it only where the generator sent a value outside the range.
    std::int32_t position(char letter) const;
    Range range(char letter) const;
    // The value lies outside the range: the generator sent it so, and the slider stops at
    // its end.
    bool outside(char letter) const { return !range(letter).contains(value(letter)); }
    // The value in force on the generator as far as the panel knows: the last one accepted
    // from it or written to it; none before either.
    std::optional<std::int32_t> in_force(char letter) const;
    // False once a known generator answered: its AC current is not shown.
    bool has_ac_current() const { return has_ac_current_; }
    // True until the read-back of the read pass under way has run (before any Connect too).
    bool read_back_to_come() const;

    // Observers are told in the order they were added; the model does not own them.
    void Observe(ModelObserver* observer);
    void Forget(ModelObserver* observer);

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
    void ConnectTo(const std::string& port);
    void FailConnect(const std::string& port, const std::string& reason);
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
    void RejectVersion();
    void AcceptPoti(std::int32_t value);
    void AcceptStatus(const StatusReading& reading);
    void MissStatus();
    void LoseLine(const std::string& reason);
    void ReadSucceeded();
    void SentAction(Action action);
    void FailAction(Action action, const std::string& reason);
    void FailWrite(std::string_view frame, const std::string& reason);
    // A read began with the echo of frames sent.
    void SeeEcho();

  private:
    // What a parameter holds beside its value, pending flag and answer.
    struct Slider {
        Range range;
        std::int32_t position;
        std::optional<std::int32_t> in_force;
    };
    struct Fields {
        std::int32_t GeneratorModel::*value;
        bool GeneratorModel::*pending;
        bool GeneratorModel::*answered;
    };
    static const Fields& FieldsOf(char letter);
    std::int32_t& Value(char letter);
    bool& Pending(char letter);
    bool& Answered(char letter);
    Slider& At(char letter);
    const Slider& At(char letter) const;

    template <class... Params, class... Args>
    void Tell(void (ModelObserver::*event)(Params...), Args&&... args);

    std::int8_t poll_step = 0;
    std::int32_t poti_value = 0, phase_value = 0, current_value = 0, tracking_value = 0,
                 acc_value = 0, ov_value = 0;
    unsigned char run_state = 0;
    std::string version_code;
    bool line_lost = false;

    // The eight parameters under the protocol's names.
    std::int32_t freq_value = 0, power_value = 0, pwmp_value = 0, pwmr_value = 0, sweep_value = 0,
                 ds_value = 0, trr_value = 0, up_value = 0;
    bool freq_pending = false, power_pending = false, pwmp_pending = false, pwmr_pending = false,
         sweep_pending = false, ds_pending = false, trr_pending = false, up_pending = false;
    bool freq_answered = false, power_answered = false, pwmp_answered = false,
         pwmr_answered = false, sweep_answered = false, ds_answered = false, trr_answered = false,
         up_answered = false;
    // In the order of parameter_table (descriptions.h).
    std::array<Slider, 8> sliders_;

    bool has_ac_current_ = true;
    bool port_seen_open_ = false;
    bool echo_told_ = false;  // LineEchoes told for the port connected
    std::vector<ModelObserver*> observers_;
    // Events that came while observers were being told, to be told after.
    bool telling_ = false;
    std::deque<std::function<void()>> later_;
};

// The eight letters in the order of the write step and of the read-back: f p w m s d r u.
inline constexpr std::array<char, 8> parameter_letters = [] {
    std::array<char, 8> letters{};
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        letters[i] = parameter_table[i].letter;
    return letters;
}();
