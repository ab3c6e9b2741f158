// quorvane-gensim: plays the ultrasonic generator on a serial line, for the demo, for trainers
// and as the far end of the panel's tests.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

#include "faults.h"
#include "frames.h"
#include "generator.h"
#include "line.h"
#include "options.h"
#include "process.h"
#include "replies.h"
#include "trace.h"
#include "transmitter.h"

namespace {

using namespace gensim;
using namespace std::chrono_literals;

// The handlers only store into these two; the main loop does the real work, because tracing or
// touching the generator is not allowed inside a signal handler.
volatile sig_atomic_t stop_requested = 0;
volatile sig_atomic_t block_toggles = 0;

void on_stop(int) {
    stop_requested = 1;
}
void on_block(int) {
    // A count rather than a flag, so each delivered signal gives its own toggle. Signals that
    // arrive while one is already pending merge into one.
    block_toggles = block_toggles + 1;
}

// The signals are held back except while waiting in ppoll, so they are seen at one place.
sigset_t hold_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    action.sa_handler = on_block;
    sigaction(SIGUSR1, &action, nullptr);
    // With SIGPIPE ignored, a write to a closed far end comes back as an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);
    sigset_t held, before;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGUSR1);
    // The mask from before the block is what ppoll installs while it waits. The swap is atomic, so
    // a signal that lands between the check of stop_requested and the wait stays pending and then
    // interrupts the wait.
    sigprocmask(SIG_BLOCK, &held, &before);
    return before;
}

// Time left until when, split for ppoll: 1.25 s becomes {1, 250000000}. A moment already past
// gives zero, since ppoll refuses a negative timeout and serve() would throw on that.
timespec until(Clock::time_point when, Clock::time_point now) {
    auto wait = std::max(Clock::duration::zero(), when - now);
    auto s = std::chrono::duration_cast<std::chrono::seconds>(wait);
    return timespec{static_cast<time_t>(s.count()),
                    static_cast<long>(std::chrono::nanoseconds(wait - s).count())};
}

enum class Ending { stopped, hung_up };

// Holds what outlives a single line: the generator, the process, the random source and the trace
// go on through a restart, while the frame reader and the transmitter belong to one serve() call.
class Simulator {
  public:
    // Members are initialised in the order they are declared, so rng_ has to stay declared ahead
    // of generator_ and faults_, which are built with it.
    Simulator(const Options& options, unsigned long long seed, sigset_t waiting_mask)
        : options_(options),
          rng_(seed),
          trace_(!options.quiet),
          generator_(std::in_place, options.version, options.preset, options.still, options.block,
                     rng_),
          faults_(options, rng_),
          process_(Cycle{options.cycle ? options.cycle->first : 0,
                         options.cycle ? options.cycle->second : 0},
                   Shift{options.shift[0], options.shift[1], options.shift[2]}, seed),
          waiting_mask_(waiting_mask) {
        trace_.note("version " + options.version + ", seed " + std::to_string(seed));
    }

    // Serves lines until a stop signal, or a hang-up that is not followed by a restart.
    void run() {
        for (;;) {
            {
                // Declared before link, because the link needs its path. Destruction runs the
                // other way: the link goes first, then the line closes.
                Line line =
                    options_.device.empty() ? Line::open_pty() : Line::open_device(options_.device);
                std::optional<Link> link;
                if (!options_.link.empty()) link.emplace(options_.link, line.path());
                std::printf("%s\n", line.path().c_str());
                // Flushed because stdout into a pipe is buffered, and a script may be waiting for
                // this path. The link already exists by now, so the reader can use either name.
                std::fflush(stdout);
                trace_.note("serving " + line.path() +
                            (options_.link.empty() ? "" : " as " + options_.link));
                if (serve(line) == Ending::stopped) return;
            }  // the line is closed and the link gone while we are away
            trace_.note("hang-up: line closed");
            if (!options_.restart_ms) return;
            if (!pause(std::chrono::milliseconds(*options_.restart_ms))) return;
            // The switch happens once, at the first restart; later restarts keep the second
            // generator.
            if (options_.switches() && !switched_) switch_generator();
        }
    }

  private:
    // The line comes back to another generator: a fresh one, off, with its own start values.
    void switch_generator() {
        const std::string& version =
            options_.then_version.empty() ? options_.version : options_.then_version;
        generator_.emplace(version, options_.then_preset, options_.still, options_.block, rng_);
        switched_ = true;
        trace_.note("another generator: version " + version);
    }

    // Runs one line until a stop or the hang-up time. Each turn looks at the signals, brings the
    // generator up to date, sends what is due, then sleeps until the next event or input. Bytes
    // still queued when it returns are dropped with the transmitter.
    Ending serve(const Line& line) {
        FrameReader reader;
        Transmitter transmitter(options_.baud);
        const auto opened = Clock::now();
        std::optional<Clock::time_point> hangup;
        if (options_.hangup_after_s > 0)
            hangup = opened + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(options_.hangup_after_s));
        auto resting_until = opened;  // a device that hung up is looked at again after a rest
        // Time spent without a line does not count for the generator or the process; otherwise the
        // first step would jump by the whole pause. The schedules run on, as they count from
        // born_.
        lived_ = opened;

        for (;;) {
            auto now = Clock::now();
            if (stop_requested) return Ending::stopped;
            if (hangup && now >= *hangup) return Ending::hung_up;
            // Signals are held here, so the count cannot change under us.
            while (block_toggles > 0) {
                block_toggles = block_toggles - 1;
                generator_->toggle_block();
                trace_.note("blocking toggled");
            }
            if (now - lived_ >= life_step) live(now);
            transmitter.send_due(line.fd(), now, trace_);

            // Sleep until the earliest of the next life step, the next byte due, the hang-up and
            // the end of a rest. With the last step 30 ms ago and a byte due in 3 ms, the wait is
            // 3 ms.
            auto wake = lived_ + life_step;
            if (auto due = transmitter.next_due()) wake = std::min(wake, *due);
            if (hangup) wake = std::min(wake, *hangup);
            const bool resting = now < resting_until;
            if (resting) wake = std::min(wake, resting_until);
            timespec timeout = until(wake, now);
            pollfd pfd{line.fd(), POLLIN, 0};
            // While resting, no descriptor is polled: a hung-up one reports POLLHUP whatever
            // events are asked for, and the wait would return at once. Due bytes and life steps
            // still wake the loop.
            int ready = ::ppoll(&pfd, resting ? 0 : 1, &timeout, &waiting_mask_);
            // EINTR means a signal handler ran; the next turn of the loop acts on what it stored.
            if (ready < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "poll");
            if (ready <= 0 || resting) continue;

            char bytes[256];
            ssize_t n = ::read(line.fd(), bytes, sizeof bytes);
            if (n > 0) {
                // The adapter's echo is on the line at once, ahead of any answer.
                if (options_.echo)
                    transmitter.queue({Chunk{0ms, std::string(bytes, static_cast<size_t>(n))}},
                                      Clock::now());
                for (const Frame& frame : reader.feed({bytes, static_cast<size_t>(n)}))
                    handle(frame, transmitter);
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                // The far side of a device is gone for now: rest instead of spinning on it.
                resting_until = Clock::now() + 200ms;
            }
        }
    }

    // Brings everything up to now. The process goes first, so a run it starts or stops is in force
    // before the generator advances. Besides the 100 ms step, handle() calls this before a query:
    // one that comes 40 ms after the last step advances 0.04 s and then answers.
    void live(Clock::time_point now) {
        const double seconds = std::chrono::duration<double>(now - lived_).count();
        if (options_.cycle) {
            const int runs = process_.runs();
            process_.advance(seconds, *generator_);
            // The count tells whether a run began within this step. Should several begin in one
            // long step, only the last one's shift is traced.
            if (process_.runs() != runs) {
                const Shift& s = process_.shift();
                trace_.note("run " + std::to_string(process_.runs()) + ": load shift current " +
                            std::to_string(s.current) + ", phase " + std::to_string(s.phase) +
                            ", output voltage " + std::to_string(s.output_voltage));
            }
        }
        generator_->advance(seconds);
        play_schedules(now);
        lived_ = now;
    }

    // The first schedule whose state is on now wins.
    void play_schedules(Clock::time_point now) {
        // For a schedule of 2 s in every 10, t = 21 leaves a remainder of 1 and the state is on; t
        // = 13 leaves 3 and it is off.
        const double t = std::chrono::duration<double>(now - born_).count();
        char state = 0;
        for (const Options::StateSchedule& s : options_.schedules)
            if (!state && std::fmod(t, s.every) < s.on) state = s.state;
        // Compared with the generator's own state, not a copy kept here, so a generator that has
        // just been swapped in is judged by what it holds. Unchanged states are not traced.
        if (state == generator_->scheduled_state()) return;
        generator_->set_scheduled_state(state);
        trace_.note(state ? std::string("scheduled run state ") + state : "schedule over");
    }

    // Acts on one frame. The two kinds of query break out of the switch and have their reply
    // queued; all other cases return without an answer.
    void handle(const Frame& frame, Transmitter& transmitter) {
        std::string reply;
        switch (frame.kind) {
            case FrameKind::query:
                trace_.received(frame.bytes, std::string("query ") + frame.letter);
                live(Clock::now());
                reply = frame.letter == '?'
                            ? status_reply(generator_->status())
                            : value_reply(frame.letter, generator_->value(frame.letter));
                break;
            case FrameKind::version_query:
                trace_.received(frame.bytes, "version query");
                reply = version_reply(generator_->version());
                break;
            case FrameKind::set:
                trace_.received(frame.bytes, std::string("set ") + frame.letter + " to " +
                                                 std::to_string(frame.value));
                generator_->set(frame.letter, frame.value);
                return;
            case FrameKind::action:
                // wr asks to keep the settings over a power cycle; this generator has none.
                trace_.received(frame.bytes, frame.word == "wr" ? "store settings" : frame.word);
                if (frame.word == "start") generator_->start();
                if (frame.word == "stop") generator_->stop();
                return;
            case FrameKind::other_address:
                trace_.received(frame.bytes, "for another address, ignored");
                return;
            case FrameKind::unknown:
                trace_.received(frame.bytes, "no frame, skipped");
                return;
        }
        // The due time is the earliest start: a reply still going out holds this one back.
        transmitter.queue(faults_.shape(std::move(reply), trace_), Clock::now() + faults_.delay());
    }

    // Waits, unless a stop signal comes first. Returns false on a stop.
    bool pause(std::chrono::milliseconds length) {
        // The end is fixed once, so a wake-up by SIGUSR1 does not lengthen the pause. Toggles
        // counted meanwhile are applied when the next line is served.
        const auto end = Clock::now() + length;
        while (!stop_requested) {
            auto now = Clock::now();
            if (now >= end) return true;
            timespec timeout = until(end, now);
            ::ppoll(nullptr, 0, &timeout, &waiting_mask_);
        }
        return false;
    }

    static constexpr auto life_step = 100ms;
    // A reference, so the options must outlive the simulator; main() keeps them until run() is
    // over.
    const Options& options_;
    std::mt19937_64 rng_;
    Trace trace_;
    std::optional<Generator> generator_;  // replaced when the line comes back to another one
    bool switched_ = false;
    Faults faults_;
    Process process_;
    sigset_t waiting_mask_;
    const Clock::time_point born_ = Clock::now();  // the schedules count from here
    // The moment up to which the generator has been advanced.
    Clock::time_point lived_ = Clock::now();
};

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "quorvane-gensim";
    std::string error;
    // Skips the program name; with argc 0 both ends meet and the list is empty.
    auto options = parse_options({argv + std::min(argc, 1), argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), usage(program).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage(program).c_str(), stdout);
        return 0;
    }
    const unsigned long long seed = options->seed.value_or(
        static_cast<unsigned long long>(Clock::now().time_since_epoch().count()));
    try {
        // The signals are held before any line is opened, so a SIGTERM during start-up waits for
        // the first ppoll, and the link and line are still cleaned up on the way out.
        Simulator(*options, seed, hold_signals()).run();
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
        return 1;
    }
    return 0;
}
