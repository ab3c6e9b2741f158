#pragma once

#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/window/control.h"

// Where a window of the given outer size (frame included) stands when it is wanted at
// `wanted` on a screen whose free area is `available`: at `wanted` when it is whole there,
// else moved the least that makes it whole; one larger than the area keeps its top-left corner
// in the area.
QPoint PlaceOnScreen(QPoint wanted, QSize outer, QRect available);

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
    // Places the window's outer top-left corner on the screen, as far as the screen it falls
    // on holds the whole window: where it would stand partly off that screen's free area, it
    // is moved onto it, now and again as it is shown, when the frame's size is known.
    void SetScreenPosition(int left, int top);

    void Show();
    void Close();

    // Runs OnCreate through the event dispatch; the application calls it once, after the
    // layout is in place and before the form is shown.
    void DoCreate();
    TNotifyEvent OnCreate;

    // Links the focusable widgets in tab order and returns them in it. DoCreate does it once;
    // a control that makes its widgets later asks again through OrderTabs.
    std::vector<QWidget*> LinkTabChain() const;

  private:
    friend class FormWidget;
    void Closed();
    void PlaceWindow();

    bool placed_ = false;
    QPoint wanted_position_;
};

// Puts the widgets of a control made after its window was created in their places in the
// window's tab order.
void OrderTabs(const TControl& control);
