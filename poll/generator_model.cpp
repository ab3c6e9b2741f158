// Temporary stand-in for the model's implementation, enough to wire and test the record.
#include "poll/generator_model.h"

#include <algorithm>

void GeneratorModel::Observe(ModelObserver* observer) {
    observers_.push_back(observer);
}

void GeneratorModel::Forget(ModelObserver* observer) {
    std::erase(observers_, observer);
}

template <class... Params, class... Args>
void GeneratorModel::Tell(void (ModelObserver::*event)(Params...), Args&&... args) {
    for (ModelObserver* observer : observers_)
        (observer->*event)(args...);
}

void GeneratorModel::ConnectTo(const std::string& port) {
    Tell(&ModelObserver::Connected, port);
}

void GeneratorModel::AcceptParameter(char letter, std::int32_t v) {
    in_force_[std::size_t(parameter_index(letter))] = v;
    Tell(&ModelObserver::ParameterAccepted, letter, v);
}

void GeneratorModel::AcceptPoti(std::int32_t v) {
    poti_value = v;
    Tell(&ModelObserver::PotiAccepted, v);
}

void GeneratorModel::AcceptStatus(const StatusReading& reading) {
    const unsigned char before = run_state;
    run_state = reading.run_state;
    Tell(&ModelObserver::StatusAccepted, reading);
    if (before != run_state) Tell(&ModelObserver::RunStateChanged, before, run_state);
}

void GeneratorModel::SentAction(Action action) {
    Tell(&ModelObserver::ActionSent, action);
}
