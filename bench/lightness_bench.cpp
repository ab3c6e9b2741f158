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

// A program of this folder started with its arguments, its standard output nowhere: the
// figures are taken from outside.
ChildProcess Child(const std::string& program, const std::vector<std::string>& args) {
    return ChildProcess(program, args, ChildStream::Nowhere(), ChildStream::Nowhere());
}

// Milliseconds from spawn to the window shown, as the program reports it.
double StartOnce(const std::string& program, const std::vector<std::string>& args) {
    const std::int64_t started_ns = monotonic_ns();
    ChildProcess child(program, args, ChildStream::Pipe(), ChildStream::Nowhere());
    const std::string text = ReadToEnd(child.output());
    const int status = child.Wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        throw std::runtime_error(program + " reported no window shown");
    return double(std::strtoll(text.c_str(), nullptr, 10) - started_ns) / 1e6;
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
Steady Measure(const ChildProcess& child, double seconds, const std::string& must_hold = "") {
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
                const ChildProcess child = Child(floor, {});
                add(floor_run, Measure(child, each));
            }
            SimulatorProcess simulator(SimulatorBesideMe(), {"--quiet", "--link", link});
            {
                const ChildProcess child = Child(floor, {"--poll", link});
                add(line_run, Measure(child, each, simulator.path()));
            }
            {
                const ChildProcess child = Child(panel, {"--port", link, "--connect"});
                add(panel_run, Measure(child, each, simulator.path()));
            }
            {
                const ChildProcess child =
                    Child(trend, {"--port", link, "--connect", "--record", record});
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
