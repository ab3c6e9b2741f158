// While the port is ours nobody else opens it, and while another holds it our open fails.
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <cerrno>
#include <string>

#include "platform/serial/com_port.h"
#include "tests/support/open_port.h"
#include "tests/support/pty_pair.h"

namespace {

class HeldByUs : public OpenPort {};

TEST_F(HeldByUs, UnprivilegedProcessCannotOpenWhileWeHoldIt) {
    EXPECT_TRUE(pty.Exclusive());

    const char* path = pty.path().c_str();
    const auto open_without_sys_admin = [path] {
        const int dropped = DropSysAdmin();
        return dropped != 0 ? 100 + dropped : TryOpen(path);
    };
    EXPECT_EQ(InChild(open_without_sys_admin), EBUSY);

    port.Close();
    EXPECT_FALSE(pty.Exclusive());
    EXPECT_EQ(InChild(open_without_sys_admin), 0);
}

TEST_F(HeldByUs, PrivilegedProcessCannotLockWhileWeHoldIt) {
    if (!PassesExclusive()) GTEST_SKIP() << "needs CAP_SYS_ADMIN to get past TIOCEXCL";

    const char* path = pty.path().c_str();
    EXPECT_EQ(InChild([path] { return TryLock(path); }), EWOULDBLOCK);
    port.Close();
    EXPECT_EQ(InChild([path] { return TryLock(path); }), 0);
}

TEST(Exclusive, OpenFailsWhileAnotherProcessHoldsTheLock) {
    PtyPair pty;
    TComPort port;
    port.SetPort(pty.path());
    {
        LockHolder other(pty.path());
        ASSERT_TRUE(other.holding());
        EXPECT_THROW(port.Open(), EComPort);
        EXPECT_FALSE(port.Connected());
        EXPECT_FALSE(pty.Exclusive());  // a failed open sets nothing on the tty
    }
    port.Open();  // the other program has let go
    EXPECT_TRUE(port.Connected());
}

TEST(Exclusive, FailedOpenLeavesTheHoldersExclusivityAlone) {
    // Held by another port object, whose lock is on another open file, and held with TIOCEXCL
    // alone, as a program that takes no lock does: each time our open fails and the holder
    // keeps the line as it was.
    PtyPair pty;
    TComPort holder;
    holder.SetPort(pty.path());
    holder.Open();

    TComPort second;
    second.SetPort(pty.path());
    EXPECT_THROW(second.Open(), EComPort);
    EXPECT_FALSE(second.Connected());
    EXPECT_TRUE(pty.Exclusive());
    pty.Send("x");
    ASSERT_TRUE(pty.WaitQueued(1));
    char byte = 0;
    EXPECT_EQ(holder.Read(&byte, 1), 1);  // nothing flushed by the failed open
    EXPECT_EQ(byte, 'x');

    holder.Close();
    ASSERT_FALSE(pty.Exclusive());
    ASSERT_EQ(ioctl(pty.port_side(), TIOCEXCL), 0);
    if (PassesExclusive()) {
        try {
            second.Open();
            ADD_FAILURE() << "opened a line held with TIOCEXCL";
        } catch (const EComPort& e) {
            EXPECT_EQ(e.Code(), EBUSY);
        }
        EXPECT_FALSE(second.Connected());
    } else {
        EXPECT_THROW(second.Open(), EComPort);
    }
    EXPECT_TRUE(pty.Exclusive());

    ASSERT_EQ(ioctl(pty.port_side(), TIOCNXCL), 0);
    second.Open();
    EXPECT_TRUE(second.Connected());
}

}  // namespace
