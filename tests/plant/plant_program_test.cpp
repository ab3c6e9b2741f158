// The program itself publishing: a panel killed without a word turns offline within its
// keep-alive through its last will, and the consumer example of docs/ turns the readings back
// into the record's columns.
#include <gtest/gtest.h>

#include <csignal>

#include "record/record_rows.h"
#include "tests/gensim/harness.h"
#include "tests/plant/broker.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using plant_test::Broker;
using plant_test::Member;
using plant_test::Subscriber;
using Clock = std::chrono::steady_clock;

std::vector<std::string> PanelArguments(const std::string& port, const Broker& broker) {
    return {"--port", port, "--connect", "--mqtt", "mqtt://127.0.0.1:" + std::to_string(broker.port()),
            "--mqtt-name", "bench1", "--mqtt-keepalive", "5"};
}

TEST(PlantProgram, APanelSilentOrKilledTurnsOfflineWithinItsKeepAlive) {
    TempDir dir;
    Broker broker(dir.path(), {});
    Subscriber status(broker.port(), "quorvane/bench1/status");
    gensim_test::Simulator sim({"--quiet"});
    ChildProcess panel(QUORVANE_PATH, PanelArguments(sim.path(), broker), ChildStream::Nowhere(),
                       ChildStream::File(dir.path() + "/panel.err"));
    ASSERT_TRUE(status.WaitFor("quorvane/bench1/status", "\"line\":\"ok\"", 8000));

    // Stopped, the panel holds its connection open and says nothing, as one whose cable was
    // pulled: the broker gives up on it after one and a half keep-alives, 7.5 s, at its next
    // look; Debian's mosquitto 2.0.11 looks every few seconds (measured: 8.0 to 11.4 s).
    const auto stopped = Clock::now();
    panel.Signal(SIGSTOP);
    const auto silent = status.WaitFor("quorvane/bench1/status", "offline", 16000, stopped);
    panel.Signal(SIGCONT);
    ASSERT_TRUE(silent);
    EXPECT_GT(silent->at - stopped, 5s);
    EXPECT_LT(silent->at - stopped, 14s);
    EXPECT_EQ(Member(silent->payload, "line"), "\"unknown\"");
    ASSERT_TRUE(status.WaitFor("quorvane/bench1/status", "online", 15000, silent->at));

    // Killed, it leaves the will at once.
    const auto killed = Clock::now();
    panel.Stop(SIGKILL);
    const auto offline = status.WaitFor("quorvane/bench1/status", "offline", 10000, killed);
    ASSERT_TRUE(offline);
    EXPECT_LT(offline->at - killed, 8s);
    Subscriber later(broker.port(), "quorvane/bench1/status");
    const auto kept = later.WaitFor("quorvane/bench1/status", "offline");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->retained);
}

TEST(PlantProgram, TheConsumerExampleTurnsReadingsIntoTheRecordsColumns) {
    TempDir dir;
    Broker broker(dir.path(), {});
    gensim_test::Simulator sim({"--quiet", "--still"});
    // Its own deadline: 20 s for five readings.
    ChildProcess consumer("/usr/bin/timeout", {"20", "/usr/bin/python3", CONSUMER_PATH, "--port",
                                      std::to_string(broker.port()), "--count", "5"},
                          ChildStream::Pipe(), ChildStream::File(dir.path() + "/consumer.err"));
    ChildProcess panel(QUORVANE_PATH, PanelArguments(sim.path(), broker), ChildStream::Nowhere(),
                       ChildStream::File(dir.path() + "/panel.err"));
    const std::string out = ReadToEnd(consumer.output());
    EXPECT_EQ(consumer.Wait(), 0);
    std::string header = sample_header();
    header.replace(header.find(",seconds"), 8, "");
    header.pop_back();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 6u) << out;
    EXPECT_EQ(lines[0], "generator," + header + ",seq");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("bench1,", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(",off,35000,2000,80,"), std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].substr(lines[i].rfind(',') + 1), std::to_string(i));
    }
}

}  // namespace
