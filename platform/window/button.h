#pragma once

#include <string>

#include "platform/window/control.h"

class QPushButton;

// A push button. A click, or Enter or Space while it has the focus, runs OnClick.
class TButton : public TControl {
  public:
    explicit TButton(TWinControl* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Presses the button as a click does: OnClick runs through the event dispatch.
    void Click();

    bool TabStop() const override { return true; }

    TNotifyEvent OnClick;

  private:
    QPushButton* button_;
};
