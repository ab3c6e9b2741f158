#pragma once

#include <array>

#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "platform/window/track_bar.h"
#include "poll/generator_model.h"
#include "sets/parameter_set.h"

// The eight parameter groups on a form of their own with a model of their own, at the layout's
// ranges and positions, copied from the model as the window's view does: each slider's
// handler hands its position to the model, and every move the model tells, and the read-back,
// goes onto the slider and into the box with the box's format. The sets and the typed values
// are tested on it apart from the window.
class TestPanel : public ModelObserver {
  public:
    struct Group {
        char letter;
        TTrackBar* slider;
        TEdit* edit;
    };

    TestPanel();
    ~TestPanel() override;

    // Writes every box from the slider's position, as the read-back does.
    void ShowPositions();
    // Shows the form and waits until it is the active window.
    bool ShowActive();
    // The sliders' positions, as the screen shows them.
    Values Positions() const;
    std::array<TEdit*, 8> Boxes() const;
    // A read pass whose every query the generator answered with these values.
    void ReadPass(const Values& generator);

    void ParameterMoved(char letter, std::int32_t value) override;
    void RangeChanged(char letter, Range range) override;
    void ReadPassDone() override;

    GeneratorModel model;
    TForm form;
    // In the order of parameter_table.
    std::array<Group, 8> groups{};
    // The moves the model told, by parameter: the last value, and how many.
    Values values{};
    std::array<bool, 8> pending{};
    std::array<int, 8> runs{};
};
