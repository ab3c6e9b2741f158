// The toolkit's floor: the least a Qt Widgets program of the panel's kind can be. A window of
// the panel's size with one line of text (so Qt loads its fonts, as the panel must) and a
// 50 ms precise timer that does nothing, as the panel's poll timer with nothing to poll.
// With --report-shown it prints the monotonic time once the window has been exposed and
// painted, and ends; otherwise it runs until it is told to end.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

#include "bench/expose_report.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::unique_ptr<ExposeReport> report;
    if (argc > 1 && std::strcmp(argv[1], "--report-shown") == 0)
        report = std::make_unique<ExposeReport>();
    QWidget window;
    window.resize(480, 588);
    (new QLabel("Quorvane", &window))->move(10, 10);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(50);
    window.show();
    return QApplication::exec();
}
