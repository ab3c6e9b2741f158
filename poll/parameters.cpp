/*
 * Ties the window's eight sliders to stored values and pending flags through one table, used by
 * letter or in row order. A slider's change handler stores its position and marks it pending; the
 * write step later sends what is pending. The read-back runs the other way, from stored values to
 * sliders and edit boxes.
 */
#include "poll/parameters.h"

#include <algorithm>

#include "poll/edit_text.h"

// The value and flag are references, so even a const row changes the shared state.
const std::array<Parameter, 8> parameters{{
    {'f', &TMainForm::TBfreq, &TMainForm::Efreq, freq_value, freq_pending},
    {'p', &TMainForm::TBpower, &TMainForm::Epower, power_value, power_pending},
    {'w', &TMainForm::TBpwmp, &TMainForm::Epwmp, pwmp_value, pwmp_pending},
    {'m', &TMainForm::TBpwmr, &TMainForm::Epwmr, pwmr_value, pwmr_pending},
    {'s', &TMainForm::TBsweep, &TMainForm::Esweep, sweep_value, sweep_pending},
    {'d', &TMainForm::Tds, &TMainForm::Eds, ds_value, ds_pending},
    {'r', &TMainForm::TBtrr, &TMainForm::Etrr, trr_value, trr_pending},
    {'u', &TMainForm::TBup, &TMainForm::Eup, up_value, up_pending},
}};

const Parameter* parameter_for(char letter) {
    const auto it = std::find_if(parameters.begin(), parameters.end(),
                                 [letter](const Parameter& p) { return p.letter == letter; });
    return it == parameters.end() ? nullptr : &*it;
}

void slider_moved(TMainForm& form, const Parameter& parameter) {
    const int position = (form.*parameter.slider)->Position();
    parameter.value = position;
    parameter.pending = true;
    (form.*parameter.edit)->SetText(edit_text(parameter.letter, position));
}

void read_back(TMainForm& form) {
    // The handler a move sets off stores the slider's position back into p.value, so the boxes
    // wait for a second loop.
    for (const Parameter& p : parameters)
        (form.*p.slider)->SetPosition(p.value);
    // The boxes are written in the window's reading order, not the wire's.
    for (char letter : {'f', 'p', 's', 'd', 'm', 'w', 'r', 'u'}) {
        const Parameter& p = *parameter_for(letter);
        (form.*p.edit)->SetText(edit_text(p.letter, p.value));
    }
}

void write_step(TMainForm& form) {
    for (const Parameter& p : parameters) {
        if (!p.pending) continue;
        // Moves to 10, 20 and 30 since the last write step send one frame, with 30.
        form.send_data(5, p.letter, p.value);
        p.pending = false;
    }
}

// The letter must name the row that holds this handler's own slider, or another parameter's value
// is overwritten.
void TMainForm::TBfreqChange(TObject*) {
    slider_moved(*this, *parameter_for('f'));
}
void TMainForm::TBpowerChange(TObject*) {
    slider_moved(*this, *parameter_for('p'));
}
void TMainForm::TBpwmpChange(TObject*) {
    slider_moved(*this, *parameter_for('w'));
}
void TMainForm::TBpwmrChange(TObject*) {
    slider_moved(*this, *parameter_for('m'));
}
void TMainForm::TBsweepChange(TObject*) {
    slider_moved(*this, *parameter_for('s'));
}
void TMainForm::TdsChange(TObject*) {
    slider_moved(*this, *parameter_for('d'));
}
void TMainForm::TBtrrChange(TObject*) {
    slider_moved(*this, *parameter_for('r'));
}
void TMainForm::TBupChange(TObject*) {
    slider_moved(*this, *parameter_for('u'));
}
