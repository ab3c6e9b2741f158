#include "tests/sets/test_panel.h"

#include <QTest>

#include "poll/edit_text.h"

TestPanel::TestPanel() {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const ParameterInfo& info = parameter_info[i];
        auto* slider = form.Make<TTrackBar>(std::string("TB") + info.letter, &form);
        slider->SetBounds(8, 8 + 40 * int(i), 150, 33);
        slider->SetMax(info.layout_range.max);
        slider->SetMin(info.layout_range.min);
        auto* edit = form.Make<TEdit>(std::string("E") + info.letter, &form);
        edit->SetBounds(160, 8 + 40 * int(i), 113, 21);
        edit->SetText("waiting.......");
        groups[i] = {info.letter, slider, edit};
    }
    // The window's positions at start: power and PWM period at 100, fast sweeping at 7, PWM
    // ratio at 50, the rest at their minimum.
    groups[1].slider->SetPosition(100);
    groups[2].slider->SetPosition(100);
    groups[3].slider->SetPosition(50);
    groups[4].slider->SetPosition(7);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].slider->OnChange = [this, i](TObject*) {
            values[i] = groups[i].slider->Position();
            pending[i] = true;
            ++runs[i];
            groups[i].edit->SetText(edit_text(groups[i].letter, values[i]));
        };
    }
    form.SetClientSize(300, 340);
}

void TestPanel::ShowPositions() {
    for (const ParameterGroup& control : groups)
        control.edit->SetText(edit_text(control.letter, control.slider->Position()));
}

bool TestPanel::ShowActive() {
    form.Show();
    return QTest::qWaitForWindowActive(form.Widget());
}
