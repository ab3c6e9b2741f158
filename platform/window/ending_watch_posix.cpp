#include "platform/window/ending_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <QObject>
#include <QSocketNotifier>

#include "platform/window/application.h"
#include "platform/window/form.h"

namespace {

// The signals that ask a program to end: kill's default, Ctrl+C, and the terminal or session
// going away.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe through which a signal handler wakes the event loop; -1 while no
// event loop watches.
int signal_pipe_in = -1;

// The application whose event loop runs; null while none does.
TApplication* running = nullptr;

// Qt's X platform ends the program with exit(1) from inside the event loop when the display
// goes away (a session that crashed, a remote desktop dropped). Without this the port would
// keep the panel's settings and its exclusive flag, and the record its last rows: the panel
// ends as Exit ends it, and with Exit's status.
extern "C" void OnExitInLoop() {
    TApplication* application = std::exchange(running, nullptr);
    if (!application) return;
    application->EndNow();
    _exit(0);
}

extern "C" void OnEndingSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signal_pipe_in, &byte, 1);
    errno = saved;
}

}  // namespace

// A signal handler may do next to nothing, so it only writes the signal into a pipe that the
// event loop watches. Signals that were ignored when the loop started stay ignored, as for
// a program started with nohup; a second signal, once the first has been taken, ends the
// program at once.
class EndingWatch::State {
  public:
    explicit State(TApplication& application) {
        static const bool watching_exit = std::atexit(OnExitInLoop) == 0;
        if (watching_exit) running = &application;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
        out_ = ends[0];
        signal_pipe_in = ends[1];
        notifier_ = std::make_unique<QSocketNotifier>(out_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this, &application] {
                             unsigned char taken[16];
                             while (read(out_, taken, sizeof taken) > 0) {
                             }
                             Restore();
                             if (application.MainForm()) application.MainForm()->Close();
                         });
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], nullptr, &before_[i]);
            if (before_[i].sa_handler == SIG_IGN) continue;
            installed_[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
        }
    }

    ~State() {
        running = nullptr;
        Restore();
        notifier_.reset();
        if (signal_pipe_in >= 0) close(signal_pipe_in);
        if (out_ >= 0) close(out_);
        signal_pipe_in = -1;
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

  private:
    void Restore() {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            if (std::exchange(installed_[i], false))
                sigaction(kEndingSignals[i], &before_[i], nullptr);
    }

    int out_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction before_[std::size(kEndingSignals)]{};
    bool installed_[std::size(kEndingSignals)] = {};
};

EndingWatch::EndingWatch(TApplication& application)
    : state_(std::make_unique<State>(application)) {}

EndingWatch::~EndingWatch() = default;
