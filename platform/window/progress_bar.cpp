#include "platform/window/progress_bar.h"

#include <algorithm>

#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>

#include "platform/window/qt_color.h"

// Draws the style's groove and a flat bar in exactly the colour asked for; styles shade
// their own bars, which would change the colours the operator is told to look for.
class BarWidget : public QProgressBar {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, this);
        const QRect inside = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
        const qint64 span = qint64(maximum()) - minimum();
        if (span <= 0 || value() <= minimum()) return;
        const int filled = int(inside.width() * (qint64(value()) - minimum()) / span);
        painter.fillRect(QRect(inside.left(), inside.top(), filled, inside.height()),
                         palette().color(QPalette::Highlight));
    }
};

TProgressBar::TProgressBar(TWinControl* parent) : bar_(new BarWidget) {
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
    // The status column sets its colours on every reply: a new palette restyles and repaints
    // the bar, so the same colour again is left alone.
    if (bar_color_ == color) return;
    bar_color_ = color;
    QPalette palette = bar_->palette();
    const QColor c = ToQColor(color);
    palette.setColor(QPalette::Active, QPalette::Highlight, c);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, c);
    bar_->setPalette(palette);
}
