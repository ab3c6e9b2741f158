#include "platform/window/progress_bar.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QWidget>

#include "platform/window/accessible.h"
#include "platform/window/qt_color.h"

// Draws the style's groove and a flat bar in exactly the colour asked for; styles shade their
// own bars, which would change the colours the operator is told to look for.
class BarWidget : public QWidget {
  public:
    explicit BarWidget(const TProgressBar* bar) : bar_(bar) { setFocusPolicy(Qt::NoFocus); }

    // The filled part for a position and range, in the widget's coordinates.
    QRect Filled(int position, int min, int max) const {
        const QRect inside = Inside();
        const qint64 span = qint64(max) - min;
        const int width = span <= 0 || position <= min
                              ? 0
                              : int(inside.width() * (qint64(position) - min) / span);
        return QRect(inside.left(), inside.top(), width, inside.height());
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QStyleOptionProgressBar option = Option();
        style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, this);
        const QRect filled = Filled(bar_->position_, bar_->min_, bar_->max_) & event->rect();
        if (!filled.isEmpty())
            painter.fillRect(filled, bar_->bar_color_ ? ToQColor(*bar_->bar_color_)
                                                      : palette().color(QPalette::Highlight));
    }

  private:
    friend class BarAccessible;
    QStyleOptionProgressBar Option() const {
        QStyleOptionProgressBar option;
        option.initFrom(this);
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar_->min_;
        option.maximum = bar_->max_;
        option.progress = bar_->position_;
        option.textVisible = false;
        option.textAlignment = Qt::AlignLeft;
        return option;
    }
    // The style's place for the bar, asked once for each size: a status cycle asks for it on
    // every write.
    QRect Inside() const {
        if (inside_for_ != size()) {
            const QStyleOptionProgressBar option = Option();
            inside_ = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
            inside_for_ = size();
        }
        return inside_;
    }

    const TProgressBar* bar_;
    mutable QRect inside_;
    mutable QSize inside_for_{-1, -1};
};

// The bar as a screen reader sees it: a progress bar with its position and range, read-only.
class BarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit BarAccessible(BarWidget* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar), bar_(bar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? QString::number(bar_->bar_->Position())
                                       : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar_->bar_->Position(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bar_->bar_->Max(); }
    QVariant minimumValue() const override { return bar_->bar_->Min(); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    BarWidget* bar_;
};

TProgressBar::TProgressBar(TWinControl* parent) : bar_(new BarWidget(this)) {
    Attach(bar_, parent);
    ProvideAccessible<BarWidget, BarAccessible>();
}

void TProgressBar::SetRange(int min, int max) {
    Show(min, std::max(min, max), position_);
}

void TProgressBar::SetPosition(int position) {
    Show(min_, max_, position);
}

// Only the columns between the old and the new end of the bar are repainted.
void TProgressBar::Show(int min, int max, int position) {
    position = std::clamp(position, min, max);
    const QRect before = bar_->Filled(position_, min_, max_);
    const QRect after = bar_->Filled(position, min, max);
    const bool moved = position != position_;
    min_ = min;
    max_ = max;
    position_ = position;
    // Told only while a screen reader listens: the status cycle writes the bars every 300 ms.
    if (moved && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(bar_, position);
        QAccessible::updateAccessibility(&event);
    }
    if (after.width() != before.width())
        bar_->update(after.left() + std::min(before.width(), after.width()), after.top(),
                     std::abs(after.width() - before.width()), after.height());
}

void TProgressBar::SetBarColor(TColor color) {
    if (bar_color_ == color) return;
    bar_color_ = color;
    bar_->update(bar_->Filled(position_, min_, max_));
}
