/*
 * Registers the sets and the port memory with the model, and removes both before these members are
 * destroyed.
 */
#include "sets/panel_sets.h"

PanelSets::PanelSets(GeneratorModel& model, TForm& form, const std::array<TEdit*, 8>& boxes,
                     const SetButtonPlaces& places)
    : model_(model), typed_values_(model, boxes), sets_(model, form, places) {
    model_.Observe(&sets_);
    model_.Observe(&port_memory_);
}

PanelSets::~PanelSets() {
    model_.Forget(&port_memory_);
    model_.Forget(&sets_);
}
