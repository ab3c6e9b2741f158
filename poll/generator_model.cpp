#include "poll/generator_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

struct Fields {
    std::int32_t GeneratorModel::*value;
    bool GeneratorModel::*pending;
    bool GeneratorModel::*answered;
};

// In the order of parameter_letters.
constexpr std::array<Fields, 8> kFields{{
    {&GeneratorModel::freq_value, &GeneratorModel::freq_pending, &GeneratorModel::freq_answered},
    {&GeneratorModel::power_value, &GeneratorModel::power_pending, &GeneratorModel::power_answered},
    {&GeneratorModel::pwmp_value, &GeneratorModel::pwmp_pending, &GeneratorModel::pwmp_answered},
    {&GeneratorModel::pwmr_value, &GeneratorModel::pwmr_pending, &GeneratorModel::pwmr_answered},
    {&GeneratorModel::sweep_value, &GeneratorModel::sweep_pending, &GeneratorModel::sweep_answered},
    {&GeneratorModel::ds_value, &GeneratorModel::ds_pending, &GeneratorModel::ds_answered},
    {&GeneratorModel::trr_value, &GeneratorModel::trr_pending, &GeneratorModel::trr_answered},
    {&GeneratorModel::up_value, &GeneratorModel::up_pending, &GeneratorModel::up_answered},
}};

std::size_t Index(char letter) {
    const int i = parameter_index(letter);
    if (i < 0) throw std::invalid_argument(std::string("no generator parameter '") + letter + "'");
    return static_cast<std::size_t>(i);
}

}  // namespace

std::int32_t& GeneratorModel::value(char letter) {
    return this->*kFields[Index(letter)].value;
}
bool& GeneratorModel::pending(char letter) {
    return this->*kFields[Index(letter)].pending;
}
bool& GeneratorModel::answered(char letter) {
    return this->*kFields[Index(letter)].answered;
}
std::int32_t GeneratorModel::value(char letter) const {
    return this->*kFields[Index(letter)].value;
}
bool GeneratorModel::pending(char letter) const {
    return this->*kFields[Index(letter)].pending;
}
bool GeneratorModel::answered(char letter) const {
    return this->*kFields[Index(letter)].answered;
}

std::int32_t GeneratorModel::in_force(char letter) const {
    return in_force_[Index(letter)];
}

void GeneratorModel::Observe(ModelObserver* observer) {
    observers_.push_back(observer);
}

void GeneratorModel::Forget(ModelObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <class... Params, class... Args>
void GeneratorModel::Tell(void (ModelObserver::*event)(Params...), Args&&... args) {
    // A copy: an observer may add or forget observers while it is being told.
    const std::vector<ModelObserver*> observers = observers_;
    for (ModelObserver* observer : observers)
        (observer->*event)(args...);
}

void GeneratorModel::SeePortOpen() {
    if (port_seen_open_) return;
    port_seen_open_ = true;
    Tell(&ModelObserver::PortSeenOpen);
}

void GeneratorModel::ConnectTo(const std::string& port) {
    Tell(&ModelObserver::Connected, port);
}

void GeneratorModel::FailConnect(const std::string& port, const std::string& reason) {
    // A failed Connect leaves the port closed: the next one that opens is seen anew.
    port_seen_open_ = false;
    Tell(&ModelObserver::ConnectFailed, port, reason);
}

void GeneratorModel::StartReadPass() {
    poll_step = 0;
    for (char letter : parameter_letters)
        answered(letter) = false;
    Tell(&ModelObserver::ReadPassStarted);
}

void GeneratorModel::AcceptParameter(char letter, std::int32_t v) {
    value(letter) = v;
    answered(letter) = true;
    in_force_[Index(letter)] = v;
    Tell(&ModelObserver::ParameterAccepted, letter, v);
}

void GeneratorModel::FinishReadPass() {
    Tell(&ModelObserver::ReadPassDone);
}

void GeneratorModel::MoveParameter(char letter, std::int32_t v) {
    value(letter) = v;
    pending(letter) = true;
    Tell(&ModelObserver::ParameterMoved, letter, v);
}

void GeneratorModel::WroteParameter(char letter) {
    pending(letter) = false;
    const std::int32_t before = std::exchange(in_force_[Index(letter)], value(letter));
    Tell(&ModelObserver::ParameterWritten, letter, before, value(letter));
}

void GeneratorModel::AcceptVersion(const std::string& code, const VersionRow* row) {
    version_code = code;
    Tell(&ModelObserver::VersionAccepted, code, row);
}

void GeneratorModel::RejectVersion() {
    Tell(&ModelObserver::VersionRejected);
}

void GeneratorModel::AcceptPoti(std::int32_t v) {
    poti_value = v;
    Tell(&ModelObserver::PotiAccepted, v);
}

void GeneratorModel::AcceptStatus(const StatusReading& reading) {
    phase_value = reading.phase;
    current_value = reading.current;
    tracking_value = reading.tracking;
    acc_value = reading.acc;
    ov_value = reading.ov;
    const unsigned char before = std::exchange(run_state, reading.run_state);
    Tell(&ModelObserver::StatusAccepted, reading);
    if (before != run_state) Tell(&ModelObserver::RunStateChanged, before, run_state);
}

void GeneratorModel::MissStatus() {
    Tell(&ModelObserver::StatusMissed);
}

void GeneratorModel::LoseLine(const std::string& reason) {
    if (line_lost) return;
    line_lost = true;
    Tell(&ModelObserver::ConnectionLost, reason);
}

void GeneratorModel::ReadSucceeded() {
    if (!line_lost) return;
    line_lost = false;
    Tell(&ModelObserver::ConnectionBack);
}

void GeneratorModel::SentAction(Action action) {
    Tell(&ModelObserver::ActionSent, action);
}

void GeneratorModel::FailAction(Action action, const std::string& reason) {
    Tell(&ModelObserver::ActionFailed, action, reason);
}

void GeneratorModel::FailWrite(std::string_view frame, const std::string& reason) {
    Tell(&ModelObserver::WriteFailed, frame, reason);
}
