#pragma once

#include <string>

#include "platform/window/control.h"

// A top-level window with a fixed client area. Closing the application's main form ends
// the program.
class TForm : public TWinControl {
  public:
    TForm();
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Fixes the client area: the window cannot be resized.
    void SetClientSize(int width, int height);
    // Places the window's outer top-left corner on the screen.
    void SetScreenPosition(int left, int top);

    void Show();
    void Close();

    // Runs OnCreate through the event dispatch; the application calls it once, after the
    // layout is in place and before the form is shown.
    void DoCreate();
    TNotifyEvent OnCreate;

  private:
    friend class FormWidget;
    void Closed();
};
