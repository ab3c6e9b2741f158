// The line's timing: the latency before an answer, and the pace of its bytes. Bounds are loose
// on the slow side, so a loaded machine cannot fail them.

#include <gtest/gtest.h>

#include "harness.h"

namespace gensim_test {
namespace {

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

TEST(Timing, A21ByteReplyTakesAbout11MsOnTheLine) {
    Simulator sim({"--quiet", "--still", "--latency", "0"});
    Port port(sim.path());
    // Paced, not sent at once: the bytes come in several reads. A reader held up by a busy
    // machine takes them all in one read, so the query is asked again until one reply shows
    // its pace; each must still be whole and take the line's time at least.
    bool paced = false;
    for (int attempt = 0; attempt < 10 && !paced; ++attempt) {
        port.send("%05?\r");
        const auto sent = Clock::now();
        auto pieces = port.pieces();
        ASSERT_FALSE(pieces.empty());
        std::string reply;
        for (auto& piece : pieces)
            reply += piece.bytes;
        ASSERT_EQ(reply.size(), 21u) << reply;
        // 21 bytes of 10 bits at 19200 baud: 10.9 ms from the query to the CR.
        const double on_line = ms_between(sent, pieces.back().at);
        EXPECT_GE(on_line, 9.0);
        EXPECT_LT(on_line, 1000.0);
        paced = pieces.size() > 1;
    }
    EXPECT_TRUE(paced) << "every reply of ten came in a single read";
}

TEST(Timing, AnswersComeAfterTheLatency) {
    Simulator sim({"--quiet", "--latency", "150"});
    Port port(sim.path());
    port.send("%05p\r");
    const auto sent = Clock::now();
    auto pieces = port.pieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_GE(ms_between(sent, pieces.front().at), 150.0);
    EXPECT_LT(ms_between(sent, pieces.back().at), 2000.0);
}

}  // namespace
}  // namespace gensim_test
