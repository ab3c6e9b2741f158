#pragma once

#include <array>
#include <cstdint>

#include "ui/main.h"

// One of the generator's eight settable parameters: its letter on the wire, its slider and
// edit box on the window, and its stored value and pending flag in the window's unit.
struct Parameter {
    char letter;
    TTrackBar* TMainForm::*slider;
    TEdit* TMainForm::*edit;
    std::int32_t& value;
    bool& pending;
};

// In the order of the write step and of the slider updates of the read-back: f p w m s d r u.
extern const std::array<Parameter, 8> parameters;

// The parameter with this letter; nullptr for a letter that names none.
const Parameter* parameter_for(char letter);

// A slider moved, by the operator or by the program: its position becomes the stored value,
// the parameter is pending, and its edit box shows the value.
void slider_moved(TMainForm& form, const Parameter& parameter);

// Step 10: the sliders take the stored values (moving one runs its change handler), then the
// edit boxes show the stored values as they now stand.
void read_back(TMainForm& form);

// Step 14: a set frame for every pending parameter, in order, each flag cleared after its
// frame went out or failed to.
void write_step(TMainForm& form);
