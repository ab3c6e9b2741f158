// Changing the name: the same name changes nothing, another name moves an open port.
#include <gtest/gtest.h>

#include <string>

#include "platform/serial/com_port.h"
#include "tests/support/open_port.h"
#include "tests/support/pty_pair.h"

namespace {

std::string ReadAll(TComPort& port) {
    std::string got;
    char chunk[20];
    for (int n; (n = port.Read(chunk, sizeof chunk)) > 0;)
        got.append(chunk, n);
    return got;
}

TEST(SetPort, WhileClosedOnlyStoresTheName) {
    PtyPair pty;
    TComPort port;
    port.SetPort(pty.path());
    EXPECT_EQ(port.Port(), pty.path());
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(pty.Exclusive());
}

TEST(SetPort, NamesAreComparedByteForByte) {
    // The same device under a name spelled otherwise is another name: the port is reopened,
    // which discards what was waiting. The identical name reopens nothing and loses nothing.
    for (const bool reopened : {false, true}) {
        PtyPair pty;
        const std::string name = pty.path();
        const std::string other = "/dev/pts/./" + name.substr(name.rfind('/') + 1);
        TComPort port;
        port.SetPort(name);
        port.Open();
        pty.Send("#02f21435\r");
        ASSERT_TRUE(pty.WaitQueued(10));

        port.SetPort(reopened ? other : name);
        EXPECT_TRUE(port.Connected());
        EXPECT_EQ(port.Port(), reopened ? other : name);
        EXPECT_EQ(ReadAll(port), reopened ? "" : "#02f21435\r") << reopened;
        EXPECT_TRUE(pty.Exclusive());
    }
}

TEST(SetPort, AnotherNameWhileOpenMovesThePort) {
    PtyPair first, second;
    TComPort port;
    port.SetPort(first.path());
    port.Open();

    port.SetPort(second.path());
    EXPECT_TRUE(port.Connected());
    EXPECT_FALSE(first.Exclusive());
    EXPECT_TRUE(second.Exclusive());
    EXPECT_EQ(port.WriteStr("%05u\r"), 5);
    EXPECT_EQ(second.Receive(5), "%05u\r");
    EXPECT_EQ(first.Receive(1, 100), "");

    TComPort other;  // the first line is free for others again
    other.SetPort(first.path());
    other.Open();
    EXPECT_TRUE(other.Connected());
}

class OpenThenRenamed : public OpenPort {};

TEST_F(OpenThenRenamed, AnotherNameThatFailsLeavesThePortClosed) {
    const std::string missing = "/dev/quorvane-no-such-tty";
    EXPECT_THROW(port.SetPort(missing), EComPort);
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Port(), missing);
    EXPECT_FALSE(pty.Exclusive());
    char buffer[20];
    EXPECT_THROW(port.Read(buffer, sizeof buffer), EComPort);

    port.SetPort(pty.path());  // closed: the name is only stored
    EXPECT_FALSE(port.Connected());
    port.Open();
    EXPECT_TRUE(port.Connected());
}

}  // namespace
