// The panel against the simulator for a long time, with the simulator's faults mixed: garbled
// and dropped replies, replies in two parts, late replies, and hang-ups after which the line
// comes back under the same name. The simulator is replaced by one with other faults every
// phase, which is a hang-up too. Error boxes are counted and closed as an operator would.
// Prints resident memory at connect, after the first minute and at the end, and every minute
// while it runs. A failed write ends the panel, as it must: a hang-up met by a write ends the
// soak early, and that is reported. With --no-hangups one simulator serves the whole run with
// garbled, dropped and split replies, for a long look at memory.
// Usage: panel_soak [--minutes M] [--no-hangups] [--gensim PATH]
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/monotonic.h"
#include "bench/simulator_process.h"
#include "bench/tick_watch.h"
#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Each phase plays one mix of faults; the seed differs per phase.
const std::vector<std::vector<std::string>> kFaults = {
    {"--garble", "0.02", "--drop", "0.05"},
    {"--split=30", "--drop", "0.02"},
    {"--late", "40"},
    {"--hangup-after", "15", "--restart=1500", "--garble", "0.01"},
    {},
    {"--split", "--late", "20", "--garble", "0.05"},
};
const std::vector<std::string> kSteadyFaults = {"--garble", "0.02", "--drop", "0.05", "--split=30"};

}  // namespace

int main(int argc, char** argv) {
    double minutes = 10;
    std::string simulator_program = SimulatorBesideMe();
    bool hangups = true;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--no-hangups") hangups = false;
        if (i + 1 == argc) break;
        if (key == "--minutes") minutes = std::atof(argv[++i]);
        if (key == "--gensim") simulator_program = argv[++i];
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string link = "/tmp/quorvane-soak-" + std::to_string(getpid());
    const int phase_ms = int(std::min(60.0, minutes * 60.0 / double(kFaults.size())) * 1000);

    TApplication application(argc, argv);
    TMainForm* form = nullptr;
    application.CreateForm(form);
    form->Show();
    TickWatch watch;
    watch.Attach(*form);

    int phase = 0;
    std::unique_ptr<SimulatorProcess> simulator;
    auto next_phase = [&] {
        simulator.reset();
        std::vector<std::string> options{"--link", link, "--quiet", "--seed",
                                         std::to_string(phase + 1)};
        const auto& faults = hangups ? kFaults[std::size_t(phase) % kFaults.size()] : kSteadyFaults;
        options.insert(options.end(), faults.begin(), faults.end());
        simulator = std::make_unique<SimulatorProcess>(simulator_program, options);
        ++phase;
    };
    next_phase();
    Control<TComboBox>(*form, "CB")->SetText(link);
    QWidget* connect = Control<TButton>(*form, "BO")->Widget();
    connect->setFocus();
    static_cast<QAbstractButton*>(connect)->click();
    if (!Control<TComPort>(*form, "CP")->Connected()) {
        std::fprintf(stderr, "panel_soak: Connect did not open %s\n", link.c_str());
        return 1;
    }

    // The operator reads each error box for a moment and presses OK.
    ErrorBoxWatcher boxes(300, 50);

    const double at_connect = ResidentMegabytes();
    double after_first_minute = at_connect;
    const std::int64_t start = monotonic_ns();
    QTimer phases, minute;
    QObject::connect(&phases, &QTimer::timeout, next_phase);
    QObject::connect(&minute, &QTimer::timeout, [&] {
        const double elapsed = double(monotonic_ns() - start) / 60e9;
        if (elapsed < 1.5) after_first_minute = ResidentMegabytes();
        std::printf(
            "soak: %5.1f min  resident %.2f MB  ticks %ld  replies accepted %ld of %ld  "
            "error boxes %zu\n",
            elapsed, ResidentMegabytes(), watch.ticks_run, watch.replies_accepted,
            watch.replies_judged, boxes.Seen().size());
        std::fflush(stdout);
    });
    if (hangups) phases.start(phase_ms);
    minute.start(60000);
    QTimer::singleShot(int(minutes * 60000), [] { QCoreApplication::exit(0); });
    QApplication::exec();

    const double at_end = ResidentMegabytes();
    const double ran = double(monotonic_ns() - start) / 60e9;
    if (ran < minutes * 0.99)
        std::printf(
            "soak: the panel ended itself after %.2f minutes (a failed write closes its "
            "window)\n",
            ran);
    std::printf("soak: %.1f minutes, %d simulator phases, %ld ticks, replies accepted %ld of %ld\n",
                ran, phase, watch.ticks_run, watch.replies_accepted, watch.replies_judged);
    std::printf(
        "soak: resident memory at connect %.2f MB, after the first minute %.2f MB, at end "
        "%.2f MB: growth %.2f MB since the first minute\n",
        at_connect, after_first_minute, at_end, at_end - after_first_minute);
    std::printf("soak: error boxes shown: %zu\n", boxes.Seen().size());
    for (std::size_t i = 0; i < boxes.Seen().size() && i < 10; ++i)
        std::printf("soak:   %s\n", boxes.Seen()[i].text.c_str());
    simulator.reset();
    return 0;
}
