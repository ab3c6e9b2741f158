// The toolkit's floor: the least a Qt Widgets program of the panel's kind can be. A window of
// the panel's size with one line of text (so Qt loads its fonts, as the panel must) and a
// 50 ms precise timer that does nothing, as the panel's poll timer with nothing to poll.
// With --report-shown it prints the monotonic time once the window has been exposed and
// painted, and ends; otherwise it runs until it is told to end. With --poll PATH its timer
// does on that serial line the least any poller of the generator does, and nothing with what
// comes back: take what is waiting (asking the line's state when nothing is), and every other
// tick send the query of a poti or a status step.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "bench/expose_report.h"
#include "link/frames.h"

namespace {

// The line opened raw and without blocking, as the panel opens it; -1 when it cannot be.
int OpenLine(const char* path) {
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings{};
    if (fd < 0 || tcgetattr(fd, &settings) != 0) return -1;
    cfmakeraw(&settings);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &settings);
    return fd;
}

void PollOnce(int fd, long tick) {
    char bytes[4096];
    if (read(fd, bytes, sizeof bytes) <= 0) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 0);
    }
    if (tick % 2 != 0) return;
    const std::string_view query = tick % 4 == 0 ? query_t : query_status;
    if (write(fd, query.data(), query.size()) < 0) std::perror("write");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::unique_ptr<ExposeReport> report;
    int line = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--report-shown") == 0) report = std::make_unique<ExposeReport>();
        if (std::strcmp(argv[i], "--poll") == 0 && i + 1 < argc &&
            (line = OpenLine(argv[++i])) < 0) {
            std::perror(argv[i]);
            return 1;
        }
    }
    QWidget window;
    window.resize(480, 588);
    (new QLabel("Quorvane", &window))->move(10, 10);
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    long ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [line, &ticks] {
        if (line >= 0) PollOnce(line, ticks++);
    });
    tick.start(50);
    window.show();
    return QApplication::exec();
}
