// What the trend page and a running record cost the window's thread: the observers' work for
// one status reply, and one picture of the strips at each span over an hour of readings. Prints
// figures and asserts nothing. --save FILE also writes a picture of the page control with the
// page in front.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "platform/window/page_control.h"
#include "record/record_session.h"
#include "record/trend_page.h"
#include "record/trend_view.h"

namespace {

using namespace std::chrono;

double ProcessMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// A generator that runs for three minutes and rests for two, with a little noise.
class Generator {
  public:
    StatusReading Reading(int i) {
        const bool on = i % 1000 < 600;
        const double wave = std::sin(i / 40.0);
        StatusReading r;
        r.run_state = on ? '1' : '0';
        r.current = on ? 320 + int(25 * wave) + noise_(random_) : 0;
        r.phase = on ? 480 + int(40 * std::cos(i / 25.0)) + noise_(random_) : 0;
        r.tracking = 30 + int(4 * wave);
        r.ov = on ? 690 + int(70 * std::sin(i / 90.0)) + noise_(random_) : 0;
        return r;
    }
    std::int32_t Poti(int i) { return 55 + int(10 * std::sin(i / 300.0)); }

  private:
    std::mt19937 random_{3};
    std::uniform_int_distribution<int> noise_{-6, 6};
};

}  // namespace

int main(int argc, char** argv) {
    std::string save;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--save") == 0) save = argv[i + 1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    TApplication application(qt_argc, argv);

    // Before the form, whose page watches it to the end.
    GeneratorModel model;
    TForm form;
    form.SetClientSize(480, 588);
    auto* pages = form.Make<TPageControl>("PageControl1", &form);
    pages->SetBounds(8, 8, 297, 441);
    for (const char* caption : {"Control", "Sweeping", "Connectors"})
        form.Make<TTabSheet>(caption, pages)->SetCaption(caption);
    auto* sheet = form.Make<TTabSheet>("Trend", pages);
    sheet->SetCaption("Trend");

    // An hour of readings every 300 ms, told on a clock that ends now.
    const int readings = 12000;
    Stamp now = Stamp::Now();
    now.wall -= milliseconds(300) * readings;
    now.mono -= milliseconds(300) * readings;
    bool live = false;
    RecordSession session(model, [&] { return live ? Stamp::Now() : now; });
    form.Make<TrendPage>("TrendPage", sheet, session);
    ModelObserver& observer = session.Observer();
    Generator generator;
    observer.Connected("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    model.AcceptVersion("SR014", &version_table[3]);
    model.AcceptParameter('f', 28000);
    model.AcceptParameter('p', 80);
    // The hour ends in the middle of a run.
    for (int i = 400; i < readings + 400; ++i) {
        now.wall += milliseconds(300);
        now.mono += milliseconds(300);
        if (i % 1000 == 590) observer.ActionSent(Action::stop);
        if (i % 1000 == 995) observer.ActionSent(Action::start);
        if (i % 2000 == 100) observer.ParameterWritten('p', 80, 90);
        if (i % 2000 == 1100) observer.ParameterWritten('p', 90, 80);
        observer.PotiAccepted(generator.Poti(i));
        observer.StatusAccepted(generator.Reading(i));
    }
    live = true;

    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Widget())) return 1;
    pages->SetActivePage(sheet);
    const std::filesystem::path record = std::filesystem::temp_directory_path() / "trend_bench.csv";
    session.Start(record.string());
    auto* view = form.Widget()->findChild<TrendView*>("trend");
    auto show_span = [&](const char* span) {
        form.Widget()->findChild<QToolButton*>(span)->click();
        QCoreApplication::processEvents();
    };
    if (!save.empty()) {
        show_span("span10");
        pages->Widget()->grab().save(QString::fromStdString(save));
    }

    std::printf("| %-52s | %10s |\n", "figure", "measured");
    for (const char* span : {"span1", "span10", "span60"}) {
        show_span(span);
        const int pictures = 300;
        const double start = ThreadMicroseconds();
        for (int i = 0; i < pictures; ++i)
            view->repaint();
        const double per_picture = (ThreadMicroseconds() - start) / pictures;
        std::printf("| %-52s | %7.1f us |\n",
                    (std::string("one picture of the strips, span ") + (span + 4) + " min, " +
                     std::to_string(view->width()) + "x" + std::to_string(view->height()))
                        .c_str(),
                    per_picture);
    }

    // The observers' work for one status reply and its poti reading, recording.
    const int replies = 2000;
    const double start = ThreadMicroseconds();
    for (int i = 0; i < replies; ++i) {
        observer.PotiAccepted(generator.Poti(i));
        observer.StatusAccepted(generator.Reading(i));
    }
    std::printf("| %-52s | %7.2f us |\n", "observers, one status reply with its poti, recording",
                (ThreadMicroseconds() - start) / replies);
    // In use: a status reply every 300 ms for ten seconds, told from a timer as the poll cycle
    // does, first with another page in front and nothing recorded, then with the page in front
    // and recording. The process's CPU time takes in the writer's thread too.
    auto run = [&](bool shown) {
        if (shown) {
            session.Start(record.string());
            pages->SetActivePage(sheet);
        } else {
            session.Stop();
            pages->SetActivePage(pages->Pages().front());
        }
        QTest::qWait(1500);
        int i = 0;
        QTimer status;
        QObject::connect(&status, &QTimer::timeout, [&] {
            observer.PotiAccepted(generator.Poti(i));
            observer.StatusAccepted(generator.Reading(i++));
        });
        status.start(300);
        const double process = ProcessMicroseconds(), thread = ThreadMicroseconds();
        // An event loop that sleeps between events, as the program's does (qWait polls).
        QEventLoop loop;
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
        return std::pair{(ProcessMicroseconds() - process) / 10e3,
                         (ThreadMicroseconds() - thread) / 10e3};
    };
    const auto [plain_process, plain_thread] = run(false);
    const auto [shown_process, shown_thread] = run(true);
    std::printf("| %-52s | %5.3f ms/s |\n", "status every 300 ms, page hidden, not recording",
                plain_process);
    std::printf("| %-52s | %5.3f ms/s |\n", "the same, page in front and recording", shown_process);
    std::printf("| %-52s | %5.3f ms/s |\n", "  of which the window's thread", shown_thread);
    session.Stop();
    for (const char* kind : {"", ".events", ".runs"})
        std::filesystem::remove(std::filesystem::temp_directory_path() /
                                (std::string("trend_bench") + kind + ".csv"));
    return 0;
}
