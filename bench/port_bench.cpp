// What one poll tick costs the window's thread on the line: a read with nothing waiting, a
// read of a 20-byte reply, a 10-byte set frame written, and the pure protocol work of judging
// a reply. Runs against a pseudo-terminal; prints its figures.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/spread.h"
#include "link/frames.h"
#include "platform/serial/com_port.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median_us, p99_us, max_us;
};

Figures Measure(int runs, const std::function<void()>& prepare, const std::function<void()>& body) {
    std::vector<double> us;
    us.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = Clock::now();
        body();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const Spread s = SpreadOf(std::move(us));
    return {s.median, s.p99, s.max};
}

void Print(const char* what, const Figures& f) {
    std::printf("%-44s median %8.2f us   p99 %8.2f us   max %8.2f us\n", what, f.median_us,
                f.p99_us, f.max_us);
}

}  // namespace

int main() {
    int far = -1, near = -1;
    char name[256] = {};
    if (openpty(&far, &near, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    fcntl(far, F_SETFL, fcntl(far, F_GETFL) | O_NONBLOCK);
    TComPort port;
    port.SetPort(name);
    port.Open();

    constexpr int kRuns = 20000;
    unsigned char buffer[100] = {};
    const std::string reply = "#02?123045030000750120";  // 20 significant bytes and more
    const auto nothing = [] {};

    Print("read, nothing waiting", Measure(kRuns, nothing, [&] { port.Read(buffer, 20); }));
    Print("read of a waiting 20-byte reply", Measure(
                                                 kRuns,
                                                 [&] {
                                                     (void)!write(far, reply.data(), 20);
                                                     // The pty hands bytes over asynchronously:
                                                     // wait until they are there.
                                                     pollfd ready{near, POLLIN, 0};
                                                     poll(&ready, 1, 100);
                                                 },
                                                 [&] { port.Read(buffer, 20); }));

    char sink[4096];
    Print("write of a 10-byte set frame", Measure(
                                              kRuns, [&] { (void)!read(far, sink, sizeof sink); },
                                              [&] { port.WriteStr(set_frame(5, 'p', 80)); }));

    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(reply.data()),
                                               20);
    volatile std::int32_t keep = 0;
    Print("judge a status reply (accept + 5 fields)", Measure(kRuns, nothing, [&] {
              if (accept_reply(bytes, '?'))
                  for (std::size_t offset = 4; offset < 19; offset += 3)
                      keep = keep + convert_field(bytes, offset, 3);
          }));
    Print("build a set frame",
          Measure(kRuns, nothing, [&] { keep = keep + int(set_frame(5, 'f', 21435).size()); }));

    // The line is stopped, the write waits in poll(); another thread lets the line run again
    // after a while. The write's end minus that moment is the panel's wake-up latency.
    constexpr int kStalls = 300;
    std::vector<double> late_us;
    port.SetWriteMargin(10000);
    for (int i = 0; i < kStalls; ++i) {
        (void)!read(far, sink, sizeof sink);
        tcflow(near, TCOOFF);
        Clock::time_point released;
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + i % 10));
            released = Clock::now();
            tcflow(near, TCOON);
        });
        port.WriteStr(set_frame(5, 'p', 80));
        const auto done = Clock::now();
        release.join();
        late_us.push_back(std::chrono::duration<double, std::micro>(done - released).count());
    }
    const Spread late = SpreadOf(std::move(late_us));
    Print("write's end after a stopped line runs again", {late.median, late.p99, late.max});
    std::printf("one tick's budget is 50000 us; a 10-byte frame's write budget is %lld us\n",
                static_cast<long long>(TComPort().WriteBudget(10).count()));
    port.Close();
    close(far);
    close(near);
    return 0;
}
