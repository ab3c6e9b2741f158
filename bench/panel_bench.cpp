// The panel polling the simulator for a number of status cycles, as in use: the real window on
// Qt's offscreen platform, connected by typing the line into the port box and pressing
// Connect. A relay process between panel and simulator stamps every frame that reaches the far
// side. Prints table rows of what the operator relies on: the tick's regularity at the far
// side, every reply in time accepted, no change lost; exits with 1 when one of them is missed.
// A label with "load" in it judges the tick period as a loaded machine's.
#include <unistd.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "bench/line_relay.h"
#include "bench/monotonic.h"
#include "bench/poll_figures.h"
#include "bench/real_time.h"
#include "bench/simulator_process.h"
#include "bench/table.h"
#include "bench/tick_watch.h"
#include "link/line_trace.h"
#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

namespace {

struct Options {
    int cycles = 2000;
    std::string label = "quiet";
    std::string simulator;
    std::string trace;  // the panel's own line trace, for looking into a miss
};

Options Parse(int argc, char** argv) {
    Options o;
    o.simulator = SimulatorBesideMe();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--cycles") o.cycles = std::max(10, std::atoi(argv[i + 1]));
        if (key == "--label") o.label = argv[i + 1];
        if (key == "--gensim") o.simulator = argv[i + 1];
        if (key == "--trace") o.trace = argv[i + 1];
    }
    return o;
}

void Connect(TMainForm& form, const std::string& line) {
    TComboBox* port_box = Control<TComboBox>(form, "CB");
    QWidget* box = port_box->Widget();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromStdString(line));
    if (port_box->Text() != line) port_box->SetText(line);
    QTest::mouseClick(Control<TButton>(form, "BO")->Widget(), Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        SimulatorProcess simulator(options.simulator, {"--quiet", "--seed", "1"});
        if (!MakeRealTime(simulator.pid()))
            std::fprintf(stderr, "panel_bench: relay and simulator run at normal priority\n");
        LineRelay relay(simulator.path(),
                        "/tmp/quorvane-bench-relay-" + std::to_string(getpid()) + ".log");

        TApplication application(argc, argv);
        TMainForm* form = nullptr;
        application.CreateForm(form);
        if (!options.trace.empty()) form->Trace().Open(options.trace);
        form->Show();
        if (!QTest::qWaitForWindowExposed(form->Widget())) throw std::runtime_error("no window");

        const std::size_t total_ticks = std::size_t(options.cycles) * 6 + 100;
        TickWatch watch;
        watch.Reserve(total_ticks);
        watch.Attach(*form);
        Connect(*form, relay.panel_line());
        if (!Control<TComPort>(*form, "CP")->Connected())
            throw std::runtime_error("Connect did not open the line");

        // The read pass and two status cycles settle first; the measured run starts at a
        // write step.
        QEventLoop loop;
        int cycles = 0;
        int warm = 0;
        watch.recording = true;
        watch.on_step14 = [&] {
            if (++warm == 3) loop.quit();
        };
        loop.exec();
        watch.Clear();

        std::mt19937 random(7);
        std::vector<SliderMove> moves;
        moves.reserve(std::size_t(options.cycles));
        QTimer mover;
        mover.setSingleShot(true);
        mover.setTimerType(Qt::PreciseTimer);
        // Further apart than one cycle, so that no two moves fall between the same two write
        // steps and every move has a frame of its own; at any phase of the cycle.
        auto next_move = [&] { mover.start(std::uniform_int_distribution<int>(310, 610)(random)); };
        TTrackBar* power = Control<TTrackBar>(*form, "TBpower");
        QObject::connect(&mover, &QTimer::timeout, [&] {
            if (cycles + 4 >= options.cycles) return;
            const int value = 70 + int(moves.size() % 3);
            moves.push_back({monotonic_ns(), value});
            power->SetPosition(value);
            next_move();
        });

        watch.on_step14 = [&] {
            if (++cycles == options.cycles) loop.quit();
        };
        const std::int64_t begin = monotonic_ns();
        next_move();
        loop.exec();
        const std::int64_t end = monotonic_ns();
        mover.stop();
        watch.recording = false;

        const std::vector<LineChunk> line = relay.Finish();
        simulator.Stop();

        const bool loaded = options.label.find("load") != std::string::npos;
        const Spread far = FramePeriodDistance(line, begin, end);
        bool met = far.p99 <= (loaded ? 6.0 : 1.0);
        PrintRow(options.label, "tick period at the far side, from 50 ms",
                 Format("median %.2f p99 %.2f max %.2f ms (%zu)", far.median, far.p99, far.max,
                        far.count),
                 loaded ? "p99 within 6 ms" : "p99 within 1 ms", met);
        const ReplyCount replies = CountReplies(watch.ticks(), line);
        met &= replies.in_time_accepted == replies.in_time;
        PrintRow(options.label, "replies in time (>= 5 ms before its tick)",
                 Format("%d of %d; accepted %d of them (%d in all)", replies.in_time,
                        replies.judged, replies.in_time_accepted, replies.accepted),
                 "every in-time accepted", replies.in_time_accepted == replies.in_time);
        for (const std::string& miss : replies.rejected_in_time)
            std::fprintf(stderr, "panel_bench: %s: not accepted: %s\n", options.label.c_str(),
                         miss.c_str());
        // By design a change waits for the next write step, at most one cycle: what counts is
        // how late the worst one came past that.
        const ChangeDelay change = OperatorChangeDelay(moves, line);
        met &= change.lost == 0;
        PrintRow(options.label, "slider move to its set frame on the line",
                 Format("median %.1f max %.1f ms (%zu moves, %d lost)", change.delay.median,
                        change.delay.max, change.delay.count, change.lost),
                 "none lost", change.lost == 0);
        PrintRow(options.label, "worst move, later than one write step (300 ms)",
                 Format("%+.1f ms", change.delay.max - 300.0), "(a tick's lateness)", -1);
        return met ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "panel_bench: %s\n", e.what());
        return 1;
    }
}
