// Each fault option doing what it says.

#include <gtest/gtest.h>

#include <thread>

#include "harness.h"

namespace gensim_test {
namespace {

// Runs the simulator as a child process under one fault option at a time and checks what reaches
// the panel's end of the line. Most tests preset f to 30000, send the one f query and compare the
// bytes that come back with the one full answer, so a fault shows as missing, late, split or
// altered bytes. Every Simulator is declared before its Port, so the port closes before the child
// is torn down.
constexpr const char* query = "%05f\r";
constexpr const char* answer = "#02f30000\r";

TEST(Faults, SilentAnswersNothing) {
    Simulator sim({"--quiet", "--set", "f=30000", "--silent"});
    Port port(sim.path());
    port.send(query);
    port.send("%@05SR\r%05?\r");
    EXPECT_EQ(port.collect(400ms), "");
}

// A two-wire RS-485 adapter without echo suppression: every byte sent comes back first, a
// frame that gets no answer (a set frame) included.
TEST(Faults, EchoHandsBackWhatWasSentBeforeTheAnswer) {
    Simulator sim({"--quiet", "--set", "f=30000", "--echo"});
    Port port(sim.path());
    port.send("%05p00042\r");
    EXPECT_EQ(port.collect(300ms), "%05p00042\r");
    port.send(query);
    EXPECT_EQ(port.collect(300ms), std::string(query) + answer);
}

TEST(Faults, LateAnswersAfterItsDelay) {
    Simulator sim({"--quiet", "--set", "f=30000", "--late", "500"});
    Port port(sim.path());
    port.send(query);
    const auto sent = Clock::now();
    // This window closes well before the 500 ms delay is over, so a byte read here came too early.
    EXPECT_EQ(port.collect(200ms), "");
    auto pieces = port.pieces(3000ms);
    ASSERT_FALSE(pieces.empty());
    EXPECT_GE(pieces.front().at - sent, 500ms);
    std::string reply;
    for (auto& piece : pieces)
        reply += piece.bytes;
    EXPECT_EQ(reply, answer);
}

TEST(Faults, SplitSendsAReplyInTwoWritesWithAGap) {
    Simulator sim({"--quiet", "--set", "f=30000", "--split=400"});
    Port port(sim.path());
    port.send(query);
    // The 150 ms window lies inside the 400 ms gap, so it can hold the first write only.
    std::string first = port.collect(150ms);
    EXPECT_FALSE(first.empty());
    EXPECT_LT(first.size(), 10u);
    EXPECT_EQ(first.find('\r'), std::string::npos);
    EXPECT_EQ(first + port.reply(), answer);
}

TEST(Faults, GarbleAtRateOneChangesEveryByte) {
    Simulator sim({"--quiet", "--set", "f=30000", "--garble", "1"});
    Port port(sim.path());
    port.send(query);
    const std::string reply = port.collect(300ms);
    // Stops the test on a wrong length, because the loop indexes the 10-byte answer by the reply's
    // size.
    ASSERT_EQ(reply.size(), 10u);
    for (size_t i = 0; i < reply.size(); ++i)
        EXPECT_NE(reply[i], answer[i]) << "byte " << i;
}

TEST(Faults, DropLeavesOutRepliesAtItsRate) {
    {
        Simulator sim({"--quiet", "--drop", "1"});
        Port port(sim.path());
        port.send(query);
        EXPECT_EQ(port.collect(300ms), "");
    }
    Simulator sim({"--quiet", "--set", "f=30000", "--drop", "0.5", "--seed", "5"});
    Port port(sim.path());
    int answered = 0, left_out = 0;
    for (int i = 0; i < 30; ++i) {
        port.send(query);
        std::string reply = port.collect(150ms);
        if (reply.empty()) {
            ++left_out;
        } else {
            EXPECT_EQ(reply, answer);
            ++answered;
        }
    }
    // About 15 of the 30 queries fall on each side at rate 0.5; the bounds ask only for a mix.
    EXPECT_GT(answered, 3);
    EXPECT_GT(left_out, 3);
}

}  // namespace
}  // namespace gensim_test
