/*
 * Holds the colours and pen width that the widget reads when it paints.
 */
#pragma once

#include "platform/core/colors.h"
#include "platform/window/control.h"

class ShapeWidget;

// A filled rectangle with an outline.
class TShape : public TControl {
  public:
    explicit TShape(TWinControl* parent);

    TColor BrushColor() const { return brush_; }
    void SetBrushColor(TColor color);
    TColor PenColor() const { return pen_; }
    int PenWidth() const { return pen_width_; }
    void SetPen(TColor color, int width);

  private:
    friend class ShapeWidget;
    TColor brush_ = RGB(255, 255, 255);
    TColor pen_ = clBlack;
    // Taken off each side in logical pixels: 3 makes the brush area 6 narrower and 6 lower.
    int pen_width_ = 1;
};
