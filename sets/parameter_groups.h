#pragma once

#include <array>
#include <cstdint>

#include "platform/window/edit.h"
#include "platform/window/track_bar.h"
#include "sets/parameter_table.h"

// One generator parameter's slider and edit box on the window.
struct ParameterGroup {
    char letter;
    TTrackBar* slider;
    TEdit* edit;
};
// The eight, in the order of parameter_letters: f p w m s d r u.
using ParameterGroups = std::array<ParameterGroup, 8>;

// Moves the slider to value as the operator's own move does: its change handler runs, also
// when the slider already stood there, so the parameter is pending either way.
void take_value(const ParameterGroup& group, std::int32_t value);

Values slider_positions(const ParameterGroups& groups);
Ranges slider_ranges(const ParameterGroups& groups);
