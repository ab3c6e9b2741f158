// The port against the real simulator that hangs up and comes back under its link.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/serial/com_port.h"
#include "tests/gensim/harness.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Reads as the ticks do, every few milliseconds, until a read fails or the wait ends.
bool ReadUntilFailure(TComPort& port, Clock::duration wait) {
    const auto until = Clock::now() + wait;
    char buffer[20];
    while (Clock::now() < until) {
        try {
            port.Read(buffer, sizeof buffer);
        } catch (const EComPort&) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Reads until one succeeds again; every failure on the way is the port's own.
bool ReadUntilBack(TComPort& port, Clock::duration wait) {
    const auto until = Clock::now() + wait;
    char buffer[20];
    while (Clock::now() < until) {
        try {
            port.Read(buffer, sizeof buffer);
            return true;
        } catch (const EComPort&) {
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Sends a query and reads its reply up to the CR.
std::string Ask(TComPort& port, const std::string& query) {
    port.WriteStr(query);
    std::string reply;
    const auto until = Clock::now() + 3s;
    while (reply.find('\r') == std::string::npos && Clock::now() < until) {
        char buffer[20];
        reply.append(buffer, static_cast<std::size_t>(port.Read(buffer, sizeof buffer)));
        std::this_thread::sleep_for(2ms);
    }
    return reply;
}

TEST(SimulatorRestart, ThePortComesBackToTheNewLineAndTheGeneratorAnswers) {
    PtyLink name;  // the simulator makes the link itself
    gensim_test::Simulator sim({"--quiet", "--link", name.path(), "--hangup-after", "1.5",
                                "--restart=200", "--set", "f=30000"});
    TComPort port;
    port.SetReopenInterval(50);
    port.SetPort(name.path());
    port.Open();
    EXPECT_EQ(Ask(port, "%05f\r"), "#02f30000\r");

    ASSERT_TRUE(ReadUntilFailure(port, 10s)) << "the simulator did not hang up";
    EXPECT_TRUE(port.Connected());
    ASSERT_FALSE(sim.next_line().empty()) << "the simulator did not come back";
    ASSERT_TRUE(ReadUntilBack(port, 10s)) << "the port did not come back";
    EXPECT_EQ(Ask(port, "%05f\r"), "#02f30000\r");
}

}  // namespace
