/*
 * Filters the whole application's events for the first exposed window, then queues the time report
 * and exit.
 */
#include "bench/expose_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/monotonic.h"

ExposeReport::ExposeReport() {
    // The application object must already exist here.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ExposeReport::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isExposed()) {
            seen_ = true;
            // Queued, so that it runs after this expose has been painted.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("%" PRId64 "\n", monotonic_ns());
                    // _Exit flushes no stdio buffers, so without this a piped time would be lost.
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
    }
    // False passes the event on, so the window still paints.
    return false;
}
