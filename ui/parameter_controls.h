#pragma once

#include <array>
#include <cstddef>

#include "poll/generator_model.h"
#include "ui/main.h"

// The slider and the edit box of each generator parameter, by its letter.
struct ParameterControls {
    char letter;
    TTrackBar* TMainForm::*slider;
    TEdit* TMainForm::*edit;
};

// In the order of the write step and of the slider updates of the read-back: f p w m s d r u.
inline constexpr std::array<ParameterControls, 8> parameter_controls{{
    {'f', &TMainForm::TBfreq, &TMainForm::Efreq},
    {'p', &TMainForm::TBpower, &TMainForm::Epower},
    {'w', &TMainForm::TBpwmp, &TMainForm::Epwmp},
    {'m', &TMainForm::TBpwmr, &TMainForm::Epwmr},
    {'s', &TMainForm::TBsweep, &TMainForm::Esweep},
    {'d', &TMainForm::Tds, &TMainForm::Eds},
    {'r', &TMainForm::TBtrr, &TMainForm::Etrr},
    {'u', &TMainForm::TBup, &TMainForm::Eup},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < parameter_controls.size(); ++i)
            if (parameter_controls[i].letter != parameter_letters[i]) return false;
        return true;
    }(),
    "the controls stand in the model's order of the letters");

// The controls of a parameter's letter; the letter must name one.
inline const ParameterControls& controls_for(char letter) {
    return parameter_controls[static_cast<std::size_t>(parameter_index(letter))];
}
