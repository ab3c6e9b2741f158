#pragma once

#include <optional>

#include "platform/core/colors.h"
#include "platform/window/control.h"

class BarWidget;

// A smooth horizontal bar without text. A position outside the range shows at the nearer
// end and reads back clamped. A new position or colour repaints only the part of the bar
// that changes.
class TProgressBar : public TControl {
  public:
    explicit TProgressBar(TWinControl* parent);

    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetPosition(int position);

    // The bar colour; until it is set the bar shows the palette's highlight colour.
    void SetBarColor(TColor color);
    std::optional<TColor> BarColor() const { return bar_color_; }

  private:
    friend class BarWidget;
    void Show(int min, int max, int position);

    BarWidget* bar_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    std::optional<TColor> bar_color_;
};
