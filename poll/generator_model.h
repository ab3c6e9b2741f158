#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames.h"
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
    // A parameter's value reply of the read pass was accepted and stored.
    virtual void ParameterAccepted(char /*letter*/, std::int32_t /*value*/) {}
    // The read pass is done: the controls take the stored values now (step 10). Moving a slider
    // here runs its change handler like any other move.
    virtual void ReadPassDone() {}
    // A slider moved: its position is stored and the parameter is pending.
    virtual void ParameterMoved(char /*letter*/, std::int32_t /*value*/) {}
    // A set frame went out; before is the value in force until then.
    virtual void ParameterWritten(char /*letter*/, std::int32_t /*before*/,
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
};

// The state of the poll cycle under the names the protocol gives it, and the one place that
// tells observers what the generator did. It never touches a port or a control: the cycle
// (poll/poll_cycle.h) changes it, the window and the record observe it.
class GeneratorModel {
  public:
    // The step counter, 0 to 19.
    std::int8_t poll_step = 0;

    // The eight generator parameters: stored value (in the wire's units), pending flag, and
    // whether this read pass accepted a reply for it.
    std::int32_t freq_value = 0, power_value = 0, pwmp_value = 0, pwmr_value = 0, sweep_value = 0,
                 ds_value = 0, trr_value = 0, up_value = 0;
    bool freq_pending = false, power_pending = false, pwmp_pending = false, pwmr_pending = false,
         sweep_pending = false, ds_pending = false, trr_pending = false, up_pending = false;
    bool freq_answered = false, power_answered = false, pwmp_answered = false,
         pwmr_answered = false, sweep_answered = false, ds_answered = false, trr_answered = false,
         up_answered = false;

    // The live status stores and the run state byte of the last accepted status reply.
    std::int32_t poti_value = 0, phase_value = 0, current_value = 0, tracking_value = 0,
                 acc_value = 0, ov_value = 0;
    unsigned char run_state = 0;

    // The version code of the last accepted version reply; empty until one came.
    std::string version_code;

    // True from the first failed read or write of an episode until a read succeeds again.
    bool line_lost = false;

    // One parameter by its letter: f p w m s d r u.
    std::int32_t& value(char letter);
    bool& pending(char letter);
    bool& answered(char letter);
    std::int32_t value(char letter) const;
    bool pending(char letter) const;
    bool answered(char letter) const;

    // Observers are told in the order they were added; the model does not own them.
    void Observe(ModelObserver* observer);
    void Forget(ModelObserver* observer);

    // The changes, each told to the observers after the state changed.
    void SeePortOpen();
    void ConnectTo(const std::string& port);
    void FailConnect(const std::string& port, const std::string& reason);
    void StartReadPass();
    void AcceptParameter(char letter, std::int32_t value);
    void FinishReadPass();
    void MoveParameter(char letter, std::int32_t value);
    // The set frame of a pending parameter went out: the flag is cleared.
    void WroteParameter(char letter);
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

    // The value in force on the generator as far as the panel knows: the last one accepted
    // from it or written to it.
    std::int32_t in_force(char letter) const;

  private:
    template <class... Params, class... Args>
    void Tell(void (ModelObserver::*event)(Params...), Args&&... args);

    std::array<std::int32_t, 8> in_force_{};
    bool port_seen_open_ = false;
    std::vector<ModelObserver*> observers_;
};

// The eight letters in the order of the write step and of the read-back: f p w m s d r u.
inline constexpr std::array<char, 8> parameter_letters = {'f', 'p', 'w', 'm', 's', 'd', 'r', 'u'};
// The index of a letter in that order; -1 for a letter that names no parameter.
constexpr int parameter_index(char letter) {
    for (std::size_t i = 0; i < parameter_letters.size(); ++i)
        if (parameter_letters[i] == letter) return static_cast<int>(i);
    return -1;
}
