#pragma once

#include <optional>

#include "platform/core/colors.h"
#include "platform/window/control.h"

class QProgressBar;

// A smooth horizontal bar without text. A position outside the range shows at the nearer
// end and reads back clamped.
class TProgressBar : public TControl {
  public:
    explicit TProgressBar(TWinControl* parent);

    void SetRange(int min, int max);
    int Min() const;
    int Max() const;
    int Position() const;
    void SetPosition(int position);

    // The bar colour; until it is set the bar shows the palette's highlight colour.
    void SetBarColor(TColor color);
    std::optional<TColor> BarColor() const { return bar_color_; }

  private:
    QProgressBar* bar_;
    std::optional<TColor> bar_color_;
};
