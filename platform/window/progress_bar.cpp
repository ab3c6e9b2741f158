#include "platform/window/progress_bar.h"

#include <algorithm>

#include <QProgressBar>

TProgressBar::TProgressBar(TWinControl* parent) : bar_(new QProgressBar) {
    Attach(bar_, parent);
    bar_->setTextVisible(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setRange(0, 100);
    bar_->setValue(0);
}

void TProgressBar::SetRange(int min, int max) {
    bar_->setRange(min, max);
    bar_->setValue(std::clamp(bar_->value(), min, std::max(min, max)));
}

int TProgressBar::Min() const {
    return bar_->minimum();
}
int TProgressBar::Max() const {
    return bar_->maximum();
}
int TProgressBar::Position() const {
    return bar_->value();
}

// Qt ignores a value outside the range; the bar clamps it instead.
void TProgressBar::SetPosition(int position) {
    bar_->setValue(std::clamp(position, Min(), Max()));
}

void TProgressBar::SetBarColor(TColor color) {
    bar_color_ = color;
    QPalette palette = bar_->palette();
    const QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
    palette.setColor(QPalette::Active, QPalette::Highlight, c);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, c);
    bar_->setPalette(palette);
}
