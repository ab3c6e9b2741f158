// A device that goes away while the port is open, and a new one under the same name.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "platform/serial/com_port.h"
#include "tests/serial/line_check.h"
#include "tests/support/pty_pair.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kInterval = 50ms;

enum class Outcome { read, failed };

std::ostream& operator<<(std::ostream& out, Outcome o) {
    return out << (o == Outcome::read ? "read" : "failed");
}

// One read as a tick makes it; what it read is appended to got.
Outcome TryRead(TComPort& port, std::string* got = nullptr) {
    char buffer[20];
    try {
        const int n = port.Read(buffer, sizeof buffer);
        if (got) got->append(buffer, static_cast<std::size_t>(n));
        return Outcome::read;
    } catch (const EComPort&) {
        return Outcome::failed;
    }
}

// Reads every few milliseconds while they fail; read at the first that succeeds, or failed
// when none did within the wait.
Outcome ReadWhileFailing(TComPort& port, Clock::duration wait = 10s) {
    const auto until = Clock::now() + wait;
    Outcome o;
    while ((o = TryRead(port)) == Outcome::failed && Clock::now() < until)
        std::this_thread::sleep_for(2ms);
    return o;
}

// How many descriptors of this process are open on the device that fd is open on.
int HandlesOn(int fd) {
    struct stat device {};
    if (fstat(fd, &device) != 0) throw std::system_error(errno, std::generic_category(), "fstat");
    int handles = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat st {};
        if (stat(entry.path().c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
            st.st_rdev == device.st_rdev)
            ++handles;
    }
    return handles;
}

// Counts the opens of one file as the kernel reports them. The kernel merges like events
// that wait unread, so Take is called between two opens.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || inotify_add_watch(fd_, path.c_str(), IN_OPEN) < 0)
            throw std::system_error(errno, std::generic_category(), "inotify " + path);
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // The opens since the last call.
    int Take() {
        int opens = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = read(fd_, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                opens += (event->mask & IN_OPEN) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opens;
    }

  private:
    int fd_;
};

// A port open under a name whose device has just gone: its far side closed, the name points
// nowhere, and the first read failed.
class LostDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        link.PointAt(first.path());
        port.SetReopenInterval(static_cast<int>(kInterval.count()));
        port.SetPort(link.path());
        port.Open();
        ASSERT_EQ(TryRead(port), Outcome::read);

        ASSERT_EQ(HandlesOn(first.port_side()), 2);  // the pair's and the port's
        lost_at = Clock::now();
        first.CloseFar();
        link.Remove();
        ASSERT_EQ(TryRead(port), Outcome::failed);
    }

    PtyLink link;
    PtyPair first;
    TComPort port;
    Clock::time_point lost_at;
};

TEST_F(LostDevice, ANewDeviceUnderTheNameIsOpenedWithItsSettingsAndCarriesBytes) {
    EXPECT_EQ(HandlesOn(first.port_side()), 1) << "the dead device is let go at once";
    // While nothing answers to the name, reads fail and the port stays open.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TryRead(port), Outcome::failed) << i;
    EXPECT_TRUE(port.Connected());

    PtyPair second;
    ASSERT_NO_FATAL_FAILURE(ScrambleLine(second.port_side()));
    OpenWatch opens(second.path());
    link.PointAt(second.path());

    ASSERT_EQ(ReadWhileFailing(port), Outcome::read) << "the port did not come back";
    EXPECT_EQ(opens.Take(), 1) << "opened at the first try after the device came";
    EXPECT_TRUE(port.Connected());
    EXPECT_TRUE(second.Exclusive());
    ExpectFixedLine(second.far());

    second.Send("#02f21435\r");
    ASSERT_TRUE(second.WaitQueued(10));
    std::string got;
    EXPECT_EQ(TryRead(port, &got), Outcome::read);
    EXPECT_EQ(got, "#02f21435\r");
    EXPECT_EQ(port.WriteStr("%05f\r"), 5);
    EXPECT_EQ(second.Receive(6, 200), "%05f\r");

    second.CloseFar();
    EXPECT_EQ(TryRead(port), Outcome::failed);
}

TEST_F(LostDevice, TriesToOpenTheNameNoMoreOftenThanTheInterval) {
    // The name comes to stand for a line that another program holds, so every try fails.
    PtyPair held;
    {
        LockHolder other(held.path());
        ASSERT_TRUE(other.holding());
        OpenWatch opens(held.path());
        link.PointAt(held.path());

        int tries = 0;
        const auto until = Clock::now() + 20s;
        while (tries < 4 && Clock::now() < until) {
            ASSERT_EQ(TryRead(port), Outcome::failed);
            tries += opens.Take();
            std::this_thread::sleep_for(2ms);
        }
        const auto lost_for = Clock::now() - lost_at;
        ASSERT_GE(tries, 4);
        // The first try comes one interval after the loss, each next one an interval later.
        EXPECT_LE(tries, lost_for / kInterval);
        EXPECT_FALSE(held.Exclusive());
    }
    // The other program has let go: the next try takes the line.
    EXPECT_EQ(ReadWhileFailing(port), Outcome::read);
    EXPECT_TRUE(held.Exclusive());
}

TEST_F(LostDevice, CloseEndsTheTries) {
    port.Close();
    EXPECT_FALSE(port.Connected());

    PtyPair second;
    OpenWatch opens(second.path());
    link.PointAt(second.path());
    // A closed port only reports that it is closed, however long the reads go on.
    const auto until = Clock::now() + 3 * kInterval;
    while (Clock::now() < until) {
        ASSERT_EQ(TryRead(port), Outcome::failed);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(opens.Take(), 0);
    EXPECT_FALSE(second.Exclusive());
    EXPECT_THROW(port.WriteStr("%05f\r"), EComPort);

    port.Open();
    EXPECT_TRUE(port.Connected());
    EXPECT_TRUE(second.Exclusive());
}

TEST_F(LostDevice, AnotherNameIsOpenedAtOnce) {
    PtyPair other;
    port.SetPort(other.path());
    EXPECT_TRUE(port.Connected());
    EXPECT_TRUE(other.Exclusive());

    other.Send("#02p00080\r");
    ASSERT_TRUE(other.WaitQueued(10));
    std::string got;
    EXPECT_EQ(TryRead(port, &got), Outcome::read);
    EXPECT_EQ(got, "#02p00080\r");
    EXPECT_EQ(port.WriteStr("%05p\r"), 5);
    EXPECT_EQ(other.Receive(6, 200), "%05p\r");

    other.CloseFar();
    EXPECT_EQ(TryRead(port), Outcome::failed) << "a fault of the new device";
}

TEST(Reconnect, APseudoTerminalNamedByItsNumberIsNotOpenedAgain) {
    auto first = std::make_unique<PtyPair>();
    const std::string number = first->path();
    TComPort port;
    port.SetReopenInterval(1);
    port.SetPort(number);
    port.Open();
    first->CloseFar();
    ASSERT_EQ(TryRead(port), Outcome::failed);
    first.reset();  // no handle is left: the number is free for the next pseudo-terminal

    PtyPair next;
    if (next.path() != number) GTEST_SKIP() << "another program took the number first";
    OpenWatch opens(next.path());
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(TryRead(port), Outcome::failed) << i;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(opens.Take(), 0);
    EXPECT_FALSE(next.Exclusive());
    EXPECT_TRUE(port.Connected());
}

}  // namespace
