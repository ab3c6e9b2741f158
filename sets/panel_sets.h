#pragma once

#include <array>

#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "poll/generator_model.h"
#include "sets/parameter_sets.h"
#include "sets/remembered_port.h"
#include "sets/typed_values.h"

// What the sets add to the panel, for the window to own: typed values in the eight boxes,
// saving and loading sets, and the port kept for the next start. Observes the model from
// its construction to its end, so it must go before the model does.
class PanelSets {
  public:
    // The eight parameter boxes in the order of parameter_table.
    PanelSets(GeneratorModel& model, TForm& form, const std::array<TEdit*, 8>& boxes,
              const SetButtonPlaces& places);
    ~PanelSets();
    PanelSets(const PanelSets&) = delete;
    PanelSets& operator=(const PanelSets&) = delete;

    ParameterSets& Sets() { return sets_; }

  private:
    GeneratorModel& model_;
    TypedValues typed_values_;
    ParameterSets sets_;
    PortMemory port_memory_;
};
