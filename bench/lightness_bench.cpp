// The panel against the toolkit's floor (toolkit_floor: a Qt Widgets window with one text and a
// 50 ms precise timer that does nothing), measured in the same run on whatever platform the
// environment names, so that every figure is a ratio that a loaded or slower machine leaves
// alone:
// - start-up: from just before the process is spawned to its first window exposed and
//   painted (startup_panel starts as app/main.cpp does), floor and panel started alternately,
//   median;
// - peak resident memory (VmHWM) of the panel's own process, polling the simulator;
// - CPU time of the panel's own process (all its threads) while it polls the simulator, the
//   real program connected with --port and --connect, against the floor's for its timer alone
//   over the same time; and the same with the page "Trend" in front and a record running
//   (trend_panel); and, for context, the floor doing
//   on the simulator's line the least any poller does (toolkit_floor --poll). The four are
//   measured in turns, a third of the time each turn.
// Prints table rows. Usage: lightness_bench [--label L] [--runs N] [--seconds S]
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/monotonic.h"
#include "bench/simulator_process.h"
#include "bench/spread.h"
#include "bench/table.h"

extern char** environ;

namespace {

struct Options {
    std::string label = "default";
    int runs = 20;
    double seconds = 60;
};

Options Parse(int argc, char** argv) {
    Options o;
    if (const char* platform = std::getenv("QT_QPA_PLATFORM")) o.label = platform;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--label") o.label = argv[i + 1];
        if (key == "--runs") o.runs = std::max(1, std::atoi(argv[i + 1]));
        if (key == "--seconds") o.seconds = std::max(1.0, std::atof(argv[i + 1]));
    }
    return o;
}

// A program of this folder started with its arguments; its standard output goes to a pipe
// when asked for, its standard error nowhere.
class Child {
  public:
    Child(const std::string& program, std::vector<std::string> args, bool read_output = false) {
        int out[2] = {-1, -1};
        if (read_output && pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (read_output)
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        started_ns = monotonic_ns();
        const int failed =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (read_output) close(out[1]);
        output_ = out[0];
        if (failed) {
            if (output_ >= 0) close(output_);
            throw std::runtime_error("cannot start " + program);
        }
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Everything it printed, once it has ended; whether it ended normally.
    bool Finish(std::string& text) {
        char bytes[64];
        ssize_t n;
        while ((n = read(output_, bytes, sizeof bytes)) > 0)
            text.append(bytes, std::size_t(n));
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::int64_t started_ns = 0;

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// Milliseconds from spawn to the window shown, as the program reports it.
double StartOnce(const std::string& program, const std::vector<std::string>& args) {
    Child child(program, args, true);
    std::string text;
    if (!child.Finish(text) || text.empty())
        throw std::runtime_error(program + " reported no window shown");
    return double(std::strtoll(text.c_str(), nullptr, 10) - child.started_ns) / 1e6;
}

// CPU time of every thread of the process, in nanoseconds, from the scheduler's account.
std::int64_t ProcessCpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::int64_t total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::int64_t on_cpu = 0;
        std::ifstream(task.path() / "schedstat") >> on_cpu;
        total += on_cpu;
    }
    return total;
}

// The process's peak resident memory (VmHWM) in kilobytes.
long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

bool HoldsOpen(pid_t pid, const std::string& device) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& fd : std::filesystem::directory_iterator(fds)) {
        std::error_code error;
        if (std::filesystem::read_symlink(fd.path(), error) == device) return true;
    }
    return false;
}

struct Steady {
    double cpu_s;
    long peak_kb;
};

// Lets a started program settle, then takes its CPU time over the measured seconds and its
// peak memory at the end.
Steady Measure(const Child& child, double seconds, const std::string& must_hold = "") {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    if (!must_hold.empty() && !HoldsOpen(child.pid(), must_hold))
        throw std::runtime_error("the panel did not connect to " + must_hold);
    const std::int64_t before = ProcessCpuNs(child.pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const std::int64_t after = ProcessCpuNs(child.pid());
    return {double(after - before) / 1e9, PeakKilobytes(child.pid())};
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string floor = bin / "toolkit_floor";
    const std::string startup = bin / "startup_panel";
    const std::string panel = bin / "quorvane";
    const std::string trend = bin / "trend_panel";
    try {
        // The first start of all pays for cold file caches.
        StartOnce(floor, {"--report-shown"});
        StartOnce(startup, {});
        std::vector<double> floor_ms, panel_ms;
        for (int i = 0; i < o.runs; ++i) {
            floor_ms.push_back(StartOnce(floor, {"--report-shown"}));
            panel_ms.push_back(StartOnce(startup, {}));
        }
        const Spread f = SpreadOf(floor_ms), p = SpreadOf(panel_ms);
        PrintRow(
            o.label, Format("start to window shown, median of %d", o.runs),
            Format("panel %.1f ms, floor %.1f ms: x%.2f", p.median, f.median, p.median / f.median),
            "", -1);
        PrintRow(o.label, "start to window shown, range",
                 Format("panel %.1f to %.1f, floor %.1f to %.1f ms", p.min, p.max, f.min, f.max),
                 "", -1);

        // The floor, the floor polling the line, the panel, and the panel with the trend in
        // front and recording, taken in turns so that a change in the machine's load falls on
        // all four alike.
        const int rounds = 3;
        const double each = o.seconds / rounds;
        const std::string link = "/tmp/quorvane-lightness-" + std::to_string(getpid());
        const std::string record = link + ".csv";
        Steady floor_run{}, line_run{}, panel_run{}, trend_run{};
        auto add = [](Steady& total, const Steady& run) {
            total.cpu_s += run.cpu_s;
            total.peak_kb = std::max(total.peak_kb, run.peak_kb);
        };
        for (int round = 0; round < rounds; ++round) {
            {
                Child child(floor, {});
                add(floor_run, Measure(child, each));
            }
            SimulatorProcess simulator(SimulatorBesideMe(), {"--quiet", "--link", link});
            {
                Child child(floor, {"--poll", link});
                add(line_run, Measure(child, each, simulator.path()));
            }
            {
                Child child(panel, {"--port", link, "--connect"});
                add(panel_run, Measure(child, each, simulator.path()));
            }
            {
                Child child(trend, {"--port", link, "--connect", "--record", record});
                add(trend_run, Measure(child, each, simulator.path()));
            }
        }
        for (const char* kind : {"", ".events", ".runs"})
            std::filesystem::remove(link + kind + ".csv");
        const double memory = double(panel_run.peak_kb) / double(floor_run.peak_kb);
        PrintRow(o.label, "peak resident memory (VmHWM), polling",
                 Format("panel %.1f MB, floor %.1f MB: x%.2f", double(panel_run.peak_kb) / 1024.0,
                        double(floor_run.peak_kb) / 1024.0, memory),
                 "", -1);
        const auto cpu_row = [&](const char* what, const Steady& run) {
            const double ratio = run.cpu_s / floor_run.cpu_s;
            PrintRow(o.label, Format("CPU time over %.0f s, %s", o.seconds, what),
                     Format("panel %.3f s (%.2f %%), floor %.3f s (%.2f %%): x%.2f", run.cpu_s,
                            run.cpu_s / o.seconds * 100.0, floor_run.cpu_s,
                            floor_run.cpu_s / o.seconds * 100.0, ratio),
                     "", -1);
        };
        cpu_row("polling", panel_run);
        cpu_row("trend in front, recording", trend_run);
        // What the line alone costs any poller, and the panel against the floor with it.
        PrintRow(o.label, Format("CPU time over %.0f s, the floor polling the line", o.seconds),
                 Format("floor polling %.3f s: x%.2f of the floor; the panel x%.2f of it",
                        line_run.cpu_s, line_run.cpu_s / floor_run.cpu_s,
                        panel_run.cpu_s / line_run.cpu_s),
                 "(context)", -1);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lightness_bench: %s\n", e.what());
        return 1;
    }
}
