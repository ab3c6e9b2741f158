// The echo of a two-wire RS-485 adapter taken off what is read: whole echoes in the order the
// frames were sent, one cut off by the end of a read, and a line that does not echo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/echo.h"

namespace {

std::span<const unsigned char> Bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(EchoFilter, TakesTheEchoOfTheFramesSentOffTheFront) {
    struct Case {
        std::vector<std::string> sent;
        std::string read;
        std::size_t echo;
        bool seen;
    };
    const Case cases[] = {
        // An adapter that does not echo: the reply alone.
        {{"%05f\r"}, "#02f30000\r", 0, false},
        // The echo, then the reply.
        {{"%05f\r"}, "%05f\r#02f30000\r", 5, true},
        // Set frames and the query sent since the last read, echoed in order.
        {{"%05p00042\r", "%05?\r"}, "%05p00042\r%05?\r#02?1230450300007501\r", 15, true},
        // A frame whose echo did not come where looked for is passed over.
        {{"%05p00042\r", "%05?\r"}, "%05?\r#02?1230450300007501\r", 5, true},
        // Something that only looks like the frame is no echo.
        {{"%05f\r"}, "%05g\r#02f30000\r", 0, false},
        // Nothing sent, nothing taken.
        {{}, "%05f\r#02f30000\r", 0, false},
    };
    for (const auto& c : cases) {
        EchoFilter filter;
        for (const auto& frame : c.sent)
            filter.Sent(frame);
        EXPECT_EQ(filter.Leading(Bytes(c.read)), c.echo) << c.read;
        EXPECT_EQ(filter.seen(), c.seen) << c.read;
    }
}

TEST(EchoFilter, AnEchoCutByTheEndOfAReadIsFinishedAtTheFrontOfTheNext) {
    EchoFilter filter;
    filter.Sent("%05f\r");
    ASSERT_EQ(filter.Leading(Bytes("%05f\r#02f30000\r")), 5u);
    // The next frame went out while the reply was read; the read ended inside its echo.
    filter.Sent("%05p00042\r");
    filter.Sent("%05?\r");
    filter.Trailing(Bytes("%05p0"));
    EXPECT_EQ(filter.expected(), 10u) << "the rest of the cut echo and the query's";
    EXPECT_EQ(filter.Leading(Bytes("0042\r%05?\r#02?1230450300007501\r")), 10u);
    EXPECT_EQ(filter.expected(), 0u);
}

TEST(EchoFilter, AnEchoStillComingIsMissingItsRestOnceTheLineIsKnownToEcho) {
    EchoFilter filter;
    filter.Sent("%05?\r");
    EXPECT_EQ(filter.Missing(Bytes("%05")), 0u) << "a line not yet seen to echo waits for nothing";
    filter.Leading(Bytes("%05?\r"));
    filter.Sent("%05f\r");
    EXPECT_EQ(filter.Missing(Bytes("%05")), 2u);
    EXPECT_EQ(filter.Missing(Bytes("#02")), 0u);
    filter.Forget();
    EXPECT_EQ(filter.expected(), 0u);
    EXPECT_TRUE(filter.seen()) << "what the line is stays known";
}

}  // namespace
