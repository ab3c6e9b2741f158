#include "poll/generator_model.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "poll/poll_steps.h"

namespace {

std::size_t Index(char letter) {
    const int i = parameter_index(letter);
    if (i < 0) throw std::invalid_argument(std::string("no generator parameter '") + letter + "'");
    return static_cast<std::size_t>(i);
}

// A text handed on as a view is kept as a copy while its event waits to be told.
template <class T>
using Kept = std::conditional_t<std::is_same_v<std::decay_t<T>, std::string_view>, std::string,
                                std::decay_t<T>>;

}  // namespace

const GeneratorModel::Fields& GeneratorModel::FieldsOf(char letter) {
    // In the order of parameter_table.
    static constexpr std::array<Fields, 8> fields{{
        {&GeneratorModel::freq_value, &GeneratorModel::freq_pending,
         &GeneratorModel::freq_answered},
        {&GeneratorModel::power_value, &GeneratorModel::power_pending,
         &GeneratorModel::power_answered},
        {&GeneratorModel::pwmp_value, &GeneratorModel::pwmp_pending,
         &GeneratorModel::pwmp_answered},
        {&GeneratorModel::pwmr_value, &GeneratorModel::pwmr_pending,
         &GeneratorModel::pwmr_answered},
        {&GeneratorModel::sweep_value, &GeneratorModel::sweep_pending,
         &GeneratorModel::sweep_answered},
        {&GeneratorModel::ds_value, &GeneratorModel::ds_pending, &GeneratorModel::ds_answered},
        {&GeneratorModel::trr_value, &GeneratorModel::trr_pending, &GeneratorModel::trr_answered},
        {&GeneratorModel::up_value, &GeneratorModel::up_pending, &GeneratorModel::up_answered},
    }};
    return fields[Index(letter)];
}

GeneratorModel::GeneratorModel() {
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        sliders_[i] = {parameter_table[i].layout_range, parameter_table[i].start, std::nullopt};
}

std::int32_t& GeneratorModel::Value(char letter) {
    return this->*FieldsOf(letter).value;
}
bool& GeneratorModel::Pending(char letter) {
    return this->*FieldsOf(letter).pending;
}
bool& GeneratorModel::Answered(char letter) {
    return this->*FieldsOf(letter).answered;
}
GeneratorModel::Slider& GeneratorModel::At(char letter) {
    return sliders_[Index(letter)];
}
const GeneratorModel::Slider& GeneratorModel::At(char letter) const {
    return sliders_[Index(letter)];
}

std::int32_t GeneratorModel::value(char letter) const {
    return this->*FieldsOf(letter).value;
}
bool GeneratorModel::pending(char letter) const {
    return this->*FieldsOf(letter).pending;
}
bool GeneratorModel::answered(char letter) const {
    return this->*FieldsOf(letter).answered;
}
std::int32_t GeneratorModel::position(char letter) const {
    return At(letter).position;
}
Range GeneratorModel::range(char letter) const {
    return At(letter).range;
}
std::optional<std::int32_t> GeneratorModel::in_force(char letter) const {
    return At(letter).in_force;
}

bool GeneratorModel::read_back_to_come() const {
    return poll_step <= read_back_step;
}

void GeneratorModel::Observe(ModelObserver* observer) {
    observers_.push_back(observer);
}

void GeneratorModel::Forget(ModelObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// An event that comes while another is being told waits for it to reach every observer, so
// that every observer hears the events in the same order.
template <class... Params, class... Args>
void GeneratorModel::Tell(void (ModelObserver::*event)(Params...), Args&&... args) {
    later_.emplace_back([this, event, kept = std::tuple<Kept<Args>...>(args...)] {
        std::apply(
            [this, event](const auto&... a) {
                // A copy: an observer may add or forget observers while it is being told.
                const std::vector<ModelObserver*> observers = observers_;
                for (ModelObserver* observer : observers)
                    (observer->*event)(a...);
            },
            kept);
    });
    if (telling_) return;
    telling_ = true;
    try {
        while (!later_.empty()) {
            const std::function<void()> next = std::move(later_.front());
            later_.pop_front();
            next();
        }
    } catch (...) {
        // What was still to be told belongs to the event that failed.
        later_.clear();
        telling_ = false;
        throw;
    }
    telling_ = false;
}

void GeneratorModel::Move(char letter, std::int32_t v) {
    Slider& slider = At(letter);
    slider.position = slider.range.clamp(v);
    Value(letter) = slider.position;
    Pending(letter) = true;
    Tell(&ModelObserver::ParameterMoved, letter, slider.position);
}

void GeneratorModel::GoToStep(std::int8_t step) {
    if (step < 0 || static_cast<std::size_t>(step) >= poll_steps.size())
        throw std::invalid_argument("no poll step " + std::to_string(step));
    poll_step = step;
}

void GeneratorModel::AdvanceStep() {
    poll_step = next_poll_step(poll_step);
}

void GeneratorModel::SeePortOpen() {
    if (port_seen_open_) return;
    port_seen_open_ = true;
    Tell(&ModelObserver::PortSeenOpen);
}

void GeneratorModel::ConnectTo(const std::string& port) {
    echo_told_ = false;
    Tell(&ModelObserver::Connected, port);
}

void GeneratorModel::SeeEcho() {
    if (std::exchange(echo_told_, true)) return;
    Tell(&ModelObserver::LineEchoes);
}

void GeneratorModel::FailConnect(const std::string& port, const std::string& reason) {
    // A failed Connect leaves the port closed: the next one that opens is seen anew.
    port_seen_open_ = false;
    Tell(&ModelObserver::ConnectFailed, port, reason);
}

void GeneratorModel::StartReadPass() {
    poll_step = 0;
    for (char letter : parameter_letters)
        Answered(letter) = false;
    Tell(&ModelObserver::ReadPassStarted);
}

void GeneratorModel::AcceptParameter(char letter, std::int32_t v) {
    if (!pending(letter)) Value(letter) = v;
    Answered(letter) = true;
    At(letter).in_force = v;
    Tell(&ModelObserver::ParameterAccepted, letter, v);
}

// A value reply has no checksum: a garbled one can still look whole, so what was read is
// shown and never written back. A parameter without an accepted reply keeps its slider and
// value; one the operator changed keeps the operator's value for the write step.
void GeneratorModel::FinishReadPass() {
    for (char letter : parameter_letters)
        if (answered(letter) && !pending(letter))
            At(letter).position = At(letter).range.clamp(value(letter));
    Tell(&ModelObserver::ReadPassDone);
}

void GeneratorModel::WroteParameter(char letter) {
    Pending(letter) = false;
    const std::optional<std::int32_t> before = std::exchange(At(letter).in_force, value(letter));
    Tell(&ModelObserver::ParameterWritten, letter, before, value(letter));
}

// The range comes before the code is told, as the code is shown after the row has acted.
void GeneratorModel::AcceptVersion(const std::string& code, const VersionRow* row) {
    version_code = code;
    if (row && row->hides_ac_current) has_ac_current_ = false;
    if (row && At('f').range != row->frequency) {
        Slider& slider = At('f');
        slider.range = row->frequency;
        slider.position = slider.range.clamp(slider.position);
        Tell(&ModelObserver::RangeChanged, 'f', row->frequency);
        if (pending('f') && value('f') != slider.position) {
            Value('f') = slider.position;
            Tell(&ModelObserver::ParameterMoved, 'f', slider.position);
        }
    }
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
