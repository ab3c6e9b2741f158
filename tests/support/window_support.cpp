/*
 * Lets window tests wait in the running event loop, compare pixels, count paint events and deal
 * with message boxes. ErrorBoxWatcher works from a timer, so it also runs inside the nested loop
 * of a modal box; its Poll records a box, calls while_open and then presses OK. Showing takes the
 * record for both the watcher and StandingErrorBox.
 */
#include "tests/support/window_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

bool WaitFor(const std::function<bool()>& predicate, int timeout_ms) {
    return QTest::qWaitFor(predicate, timeout_ms);
}

QImage HeldOnScreen(QWidget& window) {
    // The window must have been shown, since it has no window handle before.
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage DrawnAfresh(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

PaintWatch::PaintWatch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++paints;
        region += static_cast<QPaintEvent*>(event)->region();
    }
    // False lets the event go on to the widget, which still paints.
    return false;
}

ErrorBoxWatcher::ErrorBoxWatcher(int hold_ms, int poll_ms) : hold_ms_(hold_ms) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(poll_ms);
}

namespace {

ErrorBoxSeen Showing(const QMessageBox& box) {
    return {box.windowTitle().toStdString(),
            box.text().toStdString(),
            box.icon() == QMessageBox::Critical,
            box.buttons().size() == 1 && box.standardButtons() == QMessageBox::Ok,
            box.isModal(),
            box.informativeText().toStdString()};
}

}  // namespace

ErrorBoxWatcher::~ErrorBoxWatcher() {
    // Only boxes that are not modal are closed here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && !box->isModal())
            box->button(QMessageBox::Ok)->click();
}

std::optional<ErrorBoxSeen> StandingErrorBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return Showing(*box);
    return std::nullopt;
}

void ErrorBoxWatcher::Poll() {
    std::vector<QMessageBox*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) open.push_back(box);
    most_open_ = std::max(most_open_, int(open.size()));
    if (open.empty()) return;

    QMessageBox* box = open.front();
    // A box is recorded once, when it first becomes the current one, however many polls it stays
    // open. With a hold of 0 it is recorded and closed in the same poll.
    if (box != current_) {
        current_ = box;
        opened_ = std::chrono::steady_clock::now();
        seen_.push_back(Showing(*box));
    }
    if (while_open) while_open();
    if (std::chrono::steady_clock::now() - opened_ >= std::chrono::milliseconds(hold_ms_)) {
        // Cleared before the click, so that the next box counts as new even if it gets the same
        // address.
        current_ = nullptr;
        box->button(QMessageBox::Ok)->click();
    }
}
