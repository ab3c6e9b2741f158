// Start-up: from the start of a process to its window shown, for the panel and for a bare Qt
// window, run alternately so that both see the same machine. Each program prints the
// monotonic time of its first exposed and painted window; the start is taken just before the
// process is spawned. Prints table rows.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/monotonic.h"

extern char** environ;

namespace {

// Milliseconds from spawn to the shown window; a negative value when the program failed.
double StartOnce(const std::string& program, const char* option = nullptr) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option), nullptr};
    pid_t pid = -1;
    const std::int64_t start = monotonic_ns();
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char bytes[64];
    ssize_t n;
    while (!failed && (n = read(out[0], bytes, sizeof bytes)) > 0)
        text.append(bytes, std::size_t(n));
    close(out[0]);
    int status = -1;
    if (!failed) waitpid(pid, &status, 0);
    if (failed || text.empty() || !WIFEXITED(status)) return -1;
    return double(std::strtoll(text.c_str(), nullptr, 10) - start) / 1e6;
}

struct Spread {
    double median, min, max;
};

Spread SpreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string panel = bin / "startup_panel";
    const std::string bare = bin / "startup_bare";
    const char* platform = std::getenv("QT_QPA_PLATFORM");

    StartOnce(bare);  // the first start of all pays for cold file caches
    StartOnce(panel);
    std::vector<double> panel_ms, bare_ms, text_ms;
    for (int i = 0; i < runs; ++i) {
        const double b = StartOnce(bare);
        const double t = StartOnce(bare, "--text");
        const double p = StartOnce(panel);
        if (b < 0 || t < 0 || p < 0) {
            std::fprintf(stderr, "startup_bench: a start-up program failed\n");
            return 1;
        }
        bare_ms.push_back(b);
        text_ms.push_back(t);
        panel_ms.push_back(p);
    }
    const Spread p = SpreadOf(panel_ms), b = SpreadOf(bare_ms);
    const double ratio = p.median / b.median;
    char value[160];
    std::snprintf(value, sizeof value, "panel %.1f ms, bare Qt %.1f ms: x%.2f", p.median, b.median,
                  ratio);
    std::printf(
        "| %-6s | %-44s | %-46s | %-22s | %-6s |\n", "start",
        (std::string("start to window shown, median (") + (platform ? platform : "default") + ")")
            .c_str(),
        value, "within 1.2 x bare Qt", ratio <= 1.2 ? "met" : "MISSED");
    std::snprintf(value, sizeof value, "panel %.1f-%.1f, bare %.1f-%.1f ms (%d each)", p.min, p.max,
                  b.min, b.max, runs);
    std::printf("| %-6s | %-44s | %-46s | %-22s | %-6s |\n", "start",
                "start to window shown, range", value, "", "");
    const Spread t = SpreadOf(text_ms);
    std::snprintf(value, sizeof value, "bare Qt with one text %.1f ms: panel x%.2f", t.median,
                  p.median / t.median);
    std::printf("| %-6s | %-44s | %-46s | %-22s | %-6s |\n", "start",
                "floor with fonts loaded, median", value, "(context)", "");
    return 0;
}
