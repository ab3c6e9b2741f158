#include "sets/panel_sets.h"

PanelSets::PanelSets(GeneratorModel& model, TForm& form, const ParameterControls& controls)
    : model_(model), typed_values_(controls), sets_(model, form, controls) {
    model_.Observe(&sets_);
    model_.Observe(&port_memory_);
}

PanelSets::~PanelSets() {
    model_.Forget(&port_memory_);
    model_.Forget(&sets_);
}
