/*
 * Wraps a repeating QTimer, first due one second after construction, and hands each timeout to
 * OnTimer through Dispatch.
 */
#include "platform/window/timer.h"

#include <QTimer>

#include "platform/window/dispatch.h"

TTimer::TTimer() : timer_(std::make_unique<QTimer>()) {
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(1000);
    // OnTimer is read at each tick, so it can be assigned after construction.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(),
                     [this] { Dispatch(OnTimer, this); });
    timer_->start();
}

TTimer::~TTimer() = default;

int TTimer::Interval() const {
    return timer_->interval();
}
void TTimer::SetInterval(int milliseconds) {
    timer_->setInterval(milliseconds);
}
bool TTimer::Enabled() const {
    return timer_->isActive();
}

void TTimer::SetEnabled(bool enabled) {
    // Starting a running timer begins its interval again.
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}
