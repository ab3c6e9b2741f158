#pragma once

#include <array>

#include "platform/window/form.h"
#include "sets/parameter_groups.h"

// The eight parameter groups on a form of their own, at the layout's ranges and positions,
// each slider's handler doing what the window's does: keep the position, mark the parameter
// pending and show the value in its box with the box's format. The sets are tested on it
// apart from the window and the model.
class TestPanel {
  public:
    TestPanel();

    // Writes every box from the slider's position, as the read-back does.
    void ShowPositions();
    // Shows the form and waits until it is the active window.
    bool ShowActive();

    TForm form;
    ParameterGroups groups{};
    Values values{};
    std::array<bool, 8> pending{};
    // How often each handler ran.
    std::array<int, 8> runs{};
};
