#include "sets/panel_sets.h"

PanelSets::PanelSets(GeneratorModel& model, TForm& form, const ParameterGroups& groups)
    : model_(model), typed_values_(groups), sets_(model, form, groups) {
    model_.Observe(&sets_);
    model_.Observe(&port_memory_);
}

PanelSets::~PanelSets() {
    model_.Forget(&port_memory_);
    model_.Forget(&sets_);
}
