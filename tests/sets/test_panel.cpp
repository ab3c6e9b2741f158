/*
 * Eight rows of slider and box are tied to a model, and the row index is the parameter's index in
 * parameter_table throughout. Input goes from a slider's handler into the model, and the observer
 * methods bring the model's answer back onto the same row. Only ParameterMoved records into
 * values, pending and runs, so a read-back or ShowPositions leaves those untouched.
 */
#include "tests/sets/test_panel.h"

#include <QTest>

#include "poll/edit_text.h"
#include "poll/poll_steps.h"

TestPanel::TestPanel() {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const ParameterDescription& p = parameter_table[i];
        auto* slider = form.Make<TTrackBar>(std::string("TB") + p.letter, &form);
        slider->SetBounds(8, 8 + 40 * int(i), 150, 33);
        slider->Show(p.layout_range.min, p.layout_range.max, p.start);
        auto* edit = form.Make<TEdit>(std::string("E") + p.letter, &form);
        edit->SetBounds(160, 8 + 40 * int(i), 113, 21);
        edit->SetText("waiting.......");
        groups[i] = {p.letter, slider, edit};
        // Set after Show, so placing the start position cannot reach the model.
        slider->OnChange = [this, slider, letter = p.letter](TObject*) {
            model.Move(letter, slider->Position());
        };
    }
    // Observing starts once groups is filled, because the callbacks dereference its pointers.
    model.Observe(this);
    // The eighth row starts at 8 + 40 * 7 = 288 and its slider ends at 321, inside the 340.
    form.SetClientSize(300, 340);
}

TestPanel::~TestPanel() {
    // Runs before the members are destroyed, so the model cannot call into widgets already gone.
    model.Forget(this);
}

void TestPanel::ParameterMoved(char letter, std::int32_t value) {
    const auto i = std::size_t(parameter_index(letter));
    const Range range = model.range(letter);
    groups[i].slider->Show(range.min, range.max, model.position(letter));
    groups[i].edit->SetText(edit_text(letter, value));
    values[i] = value;
    pending[i] = true;
    // Counts repeats of the same value too.
    ++runs[i];
}

void TestPanel::RangeChanged(char letter, Range range) {
    groups[std::size_t(parameter_index(letter))].slider->Show(range.min, range.max,
                                                              model.position(letter));
}

void TestPanel::ReadPassDone() {
    for (const Group& g : groups) {
        // An unanswered parameter keeps its slider and its box text, such as the initial waiting
        // text.
        if (!model.answered(g.letter)) continue;
        const Range range = model.range(g.letter);
        g.slider->Show(range.min, range.max, model.position(g.letter));
        g.edit->SetText(read_back_text(g.letter, model.value(g.letter), range));
    }
}

void TestPanel::ShowPositions() {
    for (const Group& g : groups)
        g.edit->SetText(edit_text(g.letter, g.slider->Position()));
}

bool TestPanel::ShowActive() {
    form.Show();
    return QTest::qWaitForWindowActive(form.Widget());
}

Values TestPanel::Positions() const {
    Values positions{};
    for (std::size_t i = 0; i < groups.size(); ++i)
        positions[i] = groups[i].slider->Position();
    return positions;
}

std::array<TEdit*, 8> TestPanel::Boxes() const {
    std::array<TEdit*, 8> boxes{};
    for (std::size_t i = 0; i < groups.size(); ++i)
        boxes[i] = groups[i].edit;
    return boxes;
}

void TestPanel::ReadPass(const Values& generator) {
    model.StartReadPass();
    for (std::size_t i = 0; i < generator.size(); ++i)
        model.AcceptParameter(parameter_table[i].letter, generator[i]);
    model.GoToStep(read_back_step);
    model.FinishReadPass();
    model.GoToStep(read_back_step + 1);
}
