#include "platform/window/track_bar.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/window/dispatch.h"

class TrackBarWidget : public QSlider {
  public:
    explicit TrackBarWidget(TTrackBar* owner) : QSlider(Qt::Horizontal), owner_(owner) {
        setTickPosition(QSlider::TicksBelow);
        setSingleStep(1);
        setPageStep(2);
        setTracking(true);
        connect(this, &QAbstractSlider::actionTriggered, this, [this] { ++actions_; });
    }

  protected:
    // Qt reports each user action before it has applied the new position; the handlers must
    // see the new one, so notifications are run once the event that caused them is done.
    bool event(QEvent* e) override {
        const int outer = std::exchange(actions_, 0);
        const bool was_dragging = isSliderDown();
        const bool handled = QSlider::event(e);
        int actions = std::exchange(actions_, outer);

        const QEvent::Type type = e->type();
        if (type == QEvent::MouseMove && was_dragging && actions == 0) actions = 1;
        if (actions > 0) moved_ = true;
        for (int i = 0; i < actions; ++i)
            owner_->UserNotification();

        // A turn of the wheel is a whole interaction by itself.
        if (type == QEvent::Wheel && actions > 0) interacting_ = true;
        const bool ends =
            type == QEvent::Wheel ||
            (type == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) ||
            (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat());
        if (ends && std::exchange(interacting_, false)) {
            // A press on the thumb of an unconfirmed slider, let go where it was, would send
            // the position the generator never gave.
            if (owner_->Confirmed() || moved_)
                owner_->UserNotification();
            else
                owner_->Refuse();
        }
        return handled;
    }

    void paintEvent(QPaintEvent* e) override {
        QSlider::paintEvent(e);
        if (owner_->Confirmed()) return;
        // Unconfirmed: the thumb framed in dashes, as a value not known to be the device's.
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        QPainter painter(this);
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawRect(handle.adjusted(-2, -2, 1, 1));
    }

    void wheelEvent(QWheelEvent* e) override {
        e->accept();
        if (!hasFocus()) return;
        if (!owner_->Confirmed()) {
            owner_->Refuse();
            return;
        }
        QSlider::wheelEvent(e);
    }

    // The slider's whole height is track: a press anywhere is taken as one on the groove at
    // the same x, so a click above or below the groove or on the ticks pages towards it, and
    // one in the thumb's column takes the thumb. Qt itself reacts on the narrow groove alone.
    void mousePressEvent(QMouseEvent* e) override {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QPointF at(std::clamp<qreal>(e->position().x(), groove.left(), groove.right()),
                         groove.center().y());
        if (!owner_->Confirmed() && e->button() == Qt::LeftButton) {
            const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, this);
            if (at.x() < handle.left() || at.x() > handle.right()) {
                e->accept();
                owner_->Refuse();
                return;
            }
        }
        const QPointF shift = at - e->position();
        QMouseEvent on_groove(e->type(), at, e->scenePosition() + shift,
                              e->globalPosition() + shift, e->button(), e->buttons(),
                              e->modifiers(), e->pointingDevice());
        QSlider::mousePressEvent(&on_groove);
        e->setAccepted(on_groove.isAccepted());
        if (e->button() == Qt::LeftButton) {
            interacting_ = true;
            moved_ = false;
        }
    }

    // A horizontal track bar steps down with Left and Up and Page Up, up with Right and
    // Down and Page Down.
    void keyPressEvent(QKeyEvent* e) override {
        SliderAction action;
        switch (e->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                action = SliderSingleStepSub;
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                action = SliderSingleStepAdd;
                break;
            case Qt::Key_PageUp:
                action = SliderPageStepSub;
                break;
            case Qt::Key_PageDown:
                action = SliderPageStepAdd;
                break;
            case Qt::Key_Home:
                action = SliderToMinimum;
                break;
            case Qt::Key_End:
                action = SliderToMaximum;
                break;
            default:
                QSlider::keyPressEvent(e);
                return;
        }
        e->accept();
        const bool absolute = action == SliderToMinimum || action == SliderToMaximum;
        if (!owner_->Confirmed() && !absolute) {
            owner_->Refuse();
            return;
        }
        interacting_ = true;
        moved_ = true;
        triggerAction(action);
    }

  private:
    TTrackBar* owner_;
    int actions_ = 0;
    bool interacting_ = false;
    bool moved_ = false;  // the interaction under way has moved the slider by an act of its own
};

TTrackBar::TTrackBar(TWinControl* parent) : slider_(new TrackBarWidget(this)) {
    Attach(slider_, parent);
    SetRange(0, 10);
}

int TTrackBar::Position() const {
    return slider_->value();
}
int TTrackBar::Min() const {
    return slider_->minimum();
}
int TTrackBar::Max() const {
    return slider_->maximum();
}

void TTrackBar::SetPosition(int position) {
    const int before = Position();
    slider_->setValue(std::clamp(position, Min(), Max()));
    RunChangeIfMoved(before);
}

void TTrackBar::SetMin(int min) {
    if (min <= Max()) SetRange(min, Max());
}

void TTrackBar::SetMax(int max) {
    if (max >= Min()) SetRange(Min(), max);
}

void TTrackBar::SetRange(int min, int max) {
    const int before = Position();
    TakeRange(min, max);
    RunChangeIfMoved(before);
}

// Qt clamps the position into the new range; only the two end ticks are drawn.
void TTrackBar::TakeRange(int min, int max) {
    slider_->setRange(min, max);
    slider_->setTickInterval(std::max(1, max - min));
}

void TTrackBar::Show(int min, int max, int position) {
    if (min != Min() || max != Max()) TakeRange(min, std::max(min, max));
    slider_->setValue(std::clamp(position, Min(), Max()));
}

// A program write runs the handler directly, so that an exception reaches the writer.
void TTrackBar::RunChangeIfMoved(int before) {
    if (Position() != before && OnChange) OnChange(this);
}

void TTrackBar::UserNotification() {
    Dispatch(OnChange, this);
}

void TTrackBar::Refuse() {
    Dispatch(OnRefused, this);
}

void TTrackBar::SetConfirmed(bool confirmed) {
    if (std::exchange(confirmed_, confirmed) != confirmed) slider_->update();
}
