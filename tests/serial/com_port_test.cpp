// The port object against a real pseudo-terminal whose far side plays the generator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/com_port.h"
#include "tests/serial/line_check.h"
#include "tests/support/open_port.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives TComPort over a pseudo-terminal: the port opens one side by path, while the test uses the
// far side to send bytes, collect what was written or hang up. Read does not wait, so a test that
// sends bytes calls WaitQueued before it reads; otherwise a read could come too early and return
// 0. Checks of written bytes ask Receive for more than was sent, so that stray bytes show. Tests
// on the fixture start with an open port, while the others build their own because they prepare
// the line before Open or need a closed port.
class OpenComPort : public OpenPort {};

using namespace std::chrono_literals;

std::string AllByteValues() {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes;
}

TEST(ComPort, StartsClosedAsCom1) {
    TComPort port;
    EXPECT_EQ(port.Port(), "COM1");
    EXPECT_FALSE(port.Connected());
}

TEST(ComPort, LineSettingsAsTheFarSideSeesThem) {
    PtyPair pty;
    // Start from a line set up every other way, so that every setting below is Open's doing.
    ASSERT_NO_FATAL_FAILURE(ScrambleLine(pty.port_side()));

    TComPort port;
    port.SetPort(pty.path());
    port.Open();
    ASSERT_TRUE(port.Connected());

    // Both ends of a Linux pseudo-terminal report the settings of the port's side, so they can be
    // read from the far end.
    ExpectFixedLine(pty.far());

    // Raw both ways: every byte value passes unchanged and nothing is echoed back.
    const std::string bytes = AllByteValues();
    pty.Send(bytes);
    ASSERT_TRUE(pty.WaitQueued(bytes.size()));
    std::string got;
    char chunk[20];
    // 256 bytes in chunks of 20 take thirteen reads, the last one of 16 bytes; the next returns 0
    // and ends the loop.
    for (int n; (n = port.Read(chunk, sizeof chunk)) > 0;)
        got.append(chunk, n);
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(port.WriteStr(bytes), 256);
    EXPECT_EQ(pty.Receive(bytes.size() + 1, 300), bytes);
}

TEST_F(OpenComPort, ReadTakesWhatWaitsAndLeavesTheRestQueued) {
    unsigned char buffer[100];
    std::memset(buffer, 0xA5, sizeof buffer);
    EXPECT_EQ(port.Read(buffer, 20), 0);  // nothing waits: at once, buffer as it was
    for (unsigned char b : buffer)
        ASSERT_EQ(b, 0xA5);

    // 35 bytes, with NUL, XON and XOFF among them as plain data.
    const std::string sent = std::string("#02f\0\x11\x13", 7) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
    // The length 7 is given because the literal has a NUL inside; 7 + 28 makes 35, which splits
    // into a full read of 20 and a short one of 15.
    ASSERT_EQ(sent.size(), 35u);
    pty.Send(sent);
    ASSERT_TRUE(pty.WaitQueued(35));

    ASSERT_EQ(port.Read(buffer, 20), 20);
    EXPECT_EQ(std::string(buffer, buffer + 20), sent.substr(0, 20));
    for (int i = 20; i < 100; ++i)
        ASSERT_EQ(buffer[i], 0xA5) << i;

    // Only 15 bytes are left for a request of 20: Read returns the short count, and places 15 to
    // 19 keep what the first read put there.
    ASSERT_EQ(port.Read(buffer, 20), 15);
    EXPECT_EQ(std::string(buffer, buffer + 15), sent.substr(20));
    EXPECT_EQ(std::string(buffer + 15, buffer + 20), sent.substr(15, 5));  // untouched
    for (int i = 20; i < 100; ++i)
        ASSERT_EQ(buffer[i], 0xA5) << i;

    unsigned char before[100];
    std::memcpy(before, buffer, sizeof buffer);
    EXPECT_EQ(port.Read(buffer, 20), 0);
    EXPECT_EQ(std::memcmp(before, buffer, sizeof buffer), 0);
}

TEST_F(OpenComPort, WriteHandsOnExactlyTheBytes) {
    // The last text holds characters that output processing or C-string handling would change,
    // swallow or stop at; its length 6 is given because of the NUL.
    for (const std::string& text : {std::string("#05p00007\r"), std::string("@05start\r"),
                                    std::string("%05d\r"), std::string("a\0\r\n\x11\x13", 6)}) {
        EXPECT_EQ(port.WriteStr(text), static_cast<int>(text.size()));
        // Ask for one byte more than sent: nothing may follow the text.
        EXPECT_EQ(pty.Receive(text.size() + 1, 200), text);
    }
}

// The far side stops taking bytes: its output is stopped, or its queue is full.
enum class Stall { stopped, full };

// An ASSERT here returns from this helper alone, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well. Both stalls act on the terminal itself, so they also
// hold up the port's own descriptor.
void StallLine(PtyPair& pty, Stall how) {
    if (how == Stall::stopped) {
        ASSERT_EQ(tcflow(pty.port_side(), TCOOFF), 0);
        return;
    }
    const int fd = pty.port_side();
    // Without O_NONBLOCK the write that finds the queue full would wait for ever, since nobody
    // reads the far side. The flag belongs to this open file, not to the one the port opened by
    // path.
    ASSERT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
    // The kernel moves queued bytes on to the far side's buffer on its own time: the queue is
    // full once it has stayed full for a while.
    const std::string block(4096, 'x');
    // The inner loop writes until a block is refused, then poll gives the kernel up to 50 ms to
    // make room. New room means another round; a poll that times out ends the filling.
    for (pollfd room{fd, POLLOUT, 0}; poll(&room, 1, 50) > 0; room.revents = 0)
        while (write(fd, block.data(), block.size()) > 0) {
        }
    // A poll that times out sets no error, so errno is still the one left by the refused write.
    ASSERT_EQ(errno, EAGAIN);
}

TEST(WriteDeadline, IsTheFramesTimeOnTheLinePlusTheMargin) {
    EXPECT_EQ(LineTime(0), 0us);
    EXPECT_EQ(LineTime(1), 521us);  // 10 bits at 19200 baud, rounded up
    // Ten bytes are 100 bits, which take 5208.3 us at 19200 baud and are rounded up to 5209; 1920
    // bytes are 19200 bits, exactly a second.
    EXPECT_EQ(LineTime(10), 5209us);
    EXPECT_EQ(LineTime(1920), 1s);
    TComPort port;
    EXPECT_EQ(port.WriteBudget(10), 5209us + std::chrono::milliseconds(TComPort::kWriteMarginMs));
    port.SetWriteMargin(20);
    EXPECT_EQ(port.WriteBudget(10), 25209us);
}

// Both stalls must end alike: ETIMEDOUT no sooner than the budget (here 5209 us + 20 ms), nothing
// of the frame left for later, and a port that writes again without being reopened.
TEST(WriteDeadline, AStalledLineFailsTheWriteAtTheDeadlineAndDropsTheFrame) {
    for (const Stall how : {Stall::stopped, Stall::full}) {
        SCOPED_TRACE(how == Stall::stopped ? "output stopped" : "queue full");
        PtyPair pty;
        TComPort port;
        port.SetPort(pty.path());
        port.Open();
        port.SetWriteMargin(20);
        ASSERT_NO_FATAL_FAILURE(StallLine(pty, how));

        const std::string frame = "#05f21435\r";
        const auto start = std::chrono::steady_clock::now();
        try {
            port.WriteStr(frame);
            ADD_FAILURE() << "the write did not fail";
        } catch (const EComPort& e) {
            EXPECT_EQ(e.Code(), ETIMEDOUT);
            // With position 0, rfind matches at the start alone, so this checks a prefix; the time
            // that follows in the message varies from run to run.
            EXPECT_EQ(std::string(e.what()).rfind(
                          "Cannot write to " + pty.path() + ": the line took 0 of 10 bytes in ", 0),
                      0u)
                << e.what();
        }
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, port.WriteBudget(frame.size()));
        // Far below the old 1000 ms + 100 ms a byte; loose, for a loaded machine.
        EXPECT_LT(took, 1s);

        // Nothing of the frame reaches the generator later: what comes once the line runs
        // again is only what the generator's side had taken before.
        ASSERT_EQ(tcflow(pty.port_side(), TCOON), 0);
        // The request is far larger than what can be waiting, so that no leftover is missed. After
        // a stopped output the string may be empty, which passes too; after a full queue it is the
        // filling of x.
        const std::string after = pty.Receive(1 << 20, 300);
        EXPECT_EQ(after.find_first_not_of('x'), std::string::npos);
        EXPECT_EQ(port.WriteStr(frame), static_cast<int>(frame.size()));
        EXPECT_EQ(pty.Receive(frame.size() + 1, 300), frame);
    }
}

// The port keeps no episode: telling a lasting fault once is the poll cycle's business.
TEST_F(OpenComPort, EveryWriteFailsAloneWhileTheLineIsStalled) {
    port.SetWriteMargin(5);
    ASSERT_EQ(tcflow(pty.port_side(), TCOOFF), 0);
    for (int i = 0; i < 3; ++i) {
        try {
            port.WriteStr("%05?\r");
            ADD_FAILURE() << "write " << i << " did not fail";
        } catch (const EComPort& e) {
            EXPECT_EQ(e.Code(), ETIMEDOUT);
            EXPECT_EQ(std::string(e.what()).rfind("Cannot write to " + pty.path() + ": ", 0), 0u);
        }
    }
    // The stalled output does not stop reads.
    pty.Send("x");
    ASSERT_TRUE(pty.WaitQueued(1));
    char byte = 0;
    EXPECT_EQ(port.Read(&byte, 1), 1);

    ASSERT_EQ(tcflow(pty.port_side(), TCOON), 0);
    EXPECT_EQ(port.WriteStr("%05?\r"), 5);
}

TEST_F(OpenComPort, ReadAllTakesABurstAtOnceAndLeavesTheNextReplyWhole) {
    EXPECT_EQ(port.ReadAll(), "") << "nothing waits";

    std::string burst;
    // 7 and 256 share no factor, so any 256 bytes in a row hold every value once, and a lost or
    // doubled byte shifts the rest and shows.
    for (int i = 0; i < 4000; ++i)
        burst.push_back(static_cast<char>(i * 7 % 256));
    pty.Send(burst);
    ASSERT_TRUE(pty.WaitQueued(burst.size()));
    EXPECT_EQ(port.ReadAll(), burst);

    pty.Send("#02f21435\r");
    ASSERT_TRUE(pty.WaitQueued(10));
    char reply[20] = {};
    ASSERT_EQ(port.Read(reply, sizeof reply), 10);
    EXPECT_EQ(std::string(reply, 10), "#02f21435\r");
}

TEST_F(OpenComPort, ReadAllFailsAsReadDoes) {
    pty.CloseFar();
    // A hang-up must not look like a quiet line, for which ReadAll returns an empty string, and it
    // must fail again on the second call.
    EXPECT_THROW(port.ReadAll(), EComPort);
    EXPECT_THROW(port.ReadAll(), EComPort);
    char buffer[20];
    EXPECT_THROW(port.Read(buffer, sizeof buffer), EComPort);
}

TEST_F(OpenComPort, ClearInputDiscardsWhatWaits) {
    pty.Send("#02?stale reply\r");
    // The 16 bytes have to be queued before ClearInput runs; those still on their way would arrive
    // after it and be read as a reply.
    ASSERT_TRUE(pty.WaitQueued(16));
    port.ClearInput();
    char buffer[20];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
    pty.Send("#02t00042\r");
    ASSERT_TRUE(pty.WaitQueued(10));
    EXPECT_EQ(port.ReadAll(), "#02t00042\r");
}

// Compares field by field, because memcmp would also take in padding.
void ExpectSameLine(const termios& a, const termios& b) {
    EXPECT_EQ(a.c_iflag, b.c_iflag);
    EXPECT_EQ(a.c_oflag, b.c_oflag);
    EXPECT_EQ(a.c_cflag, b.c_cflag);
    EXPECT_EQ(a.c_lflag, b.c_lflag);
    EXPECT_EQ(cfgetispeed(&a), cfgetispeed(&b));
    EXPECT_EQ(cfgetospeed(&a), cfgetospeed(&b));
    for (std::size_t i = 0; i < NCCS; ++i)
        EXPECT_EQ(a.c_cc[i], b.c_cc[i]) << "c_cc[" << i << "]";
}

TEST(ComPort, CloseGivesTheLineBackItsOwnSettings) {
    for (const bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "odd settings of the far side" : "the pseudo-terminal's own");
        PtyPair pty;
        if (scrambled) {
            ASSERT_NO_FATAL_FAILURE(ScrambleLine(pty.port_side()));
        }
        // Taken after the scrambling and before Open, so in both rounds this is the state the port
        // finds and has to restore.
        termios before{};
        ASSERT_EQ(tcgetattr(pty.port_side(), &before), 0);

        TComPort port;
        port.SetPort(pty.path());
        port.Open();
        ExpectFixedLine(pty.far());
        port.Close();

        termios after{};
        ASSERT_EQ(tcgetattr(pty.port_side(), &after), 0);
        ExpectSameLine(before, after);
    }
}

TEST(ComPort, ClosedPortCannotReadOrWrite) {
    PtyPair pty;
    TComPort never_opened;
    TComPort closed;
    closed.SetPort(pty.path());
    closed.Open();
    closed.Close();
    closed.Close();  // closing a closed port does nothing
    for (TComPort* port : {&never_opened, &closed}) {
        char buffer[20];
        EXPECT_FALSE(port->Connected());
        // The label is the verb of the expected message, which is why Read and ReadAll share one.
        for (const auto& attempt : std::vector<std::pair<std::string, std::function<void()>>>{
                 {"write to", [&] { port->WriteStr("@05start\r"); }},
                 {"read from", [&] { port->Read(buffer, sizeof buffer); }},
                 {"read from", [&] { port->ReadAll(); }},
             }) {
            // Every time: a closed port is no fault that an episode could cover.
            for (int i = 0; i < 2; ++i) {
                try {
                    attempt.second();
                    ADD_FAILURE() << attempt.first << " succeeded";
                } catch (const EComPort& e) {
                    EXPECT_EQ(e.Code(), EBADF);
                    EXPECT_EQ(e.Reason().English(), "the port is not open");
                    // COM1 stands for another path, so the message adds it: "Cannot write to COM1
                    // (/dev/ttyS0): the port is not open". The other port was named by its path
                    // and gets no addition.
                    EXPECT_EQ(e.what(), "Cannot " + attempt.first + " " + port->Port() +
                                            (port == &never_opened ? " (/dev/ttyS0)" : "") +
                                            ": the port is not open");
                }
            }
        }
        port->ClearInput();  // nothing to clear, and no failure
    }
    EXPECT_EQ(pty.Receive(1, 100), "");
}

TEST_F(OpenComPort, HangUpFailsEveryReadAndWriteWhileItLasts) {
    pty.CloseFar();

    // The hang-up, then the device gone: every read fails, and the port stays open.
    char buffer[20];
    for (int i = 0; i < 5; ++i) {
        try {
            port.Read(buffer, sizeof buffer);
            ADD_FAILURE() << "read " << i << " did not fail";
        } catch (const EComPort& e) {
            // Read 0 gives EIO and reads 1 to 4 give ENODEV, so a caller cannot tell a lost line
            // by one code alone.
            const std::string reason = i == 0 ? "Input/output error" : std::strerror(ENODEV);
            EXPECT_EQ(e.what(), "Cannot read from " + pty.path() + ": " + reason) << i;
            EXPECT_EQ(e.Reason().English(), reason);
            EXPECT_EQ(e.Code(), i == 0 ? EIO : ENODEV) << i;
        }
    }
    EXPECT_TRUE(port.Connected());
    EXPECT_THROW(port.WriteStr("%05?\r"), EComPort);
    EXPECT_THROW(port.WriteStr("%05?\r"), EComPort);

    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_THROW(port.Read(buffer, sizeof buffer), EComPort);
}

// Stream-buffer iterators skip nothing, so blanks, NUL and newlines are kept. A file that cannot
// be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ComPort, NonTerminalsAreRefusedAndLeftAlone) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.txt";
    constexpr char kText[] = "generator notes\n\0\x11 keep";
    // sizeof counts the closing NUL, hence the - 1; giving the length keeps the NUL in the middle,
    // where a C-string constructor would stop.
    const std::string kept(kText, sizeof kText - 1), missing = dir.path() + "/ttyNONE";
    std::ofstream(file, std::ios::binary) << kept;
    const std::string fifo = dir.path() + "/fifo";
    // Nobody has the other end of the fifo, so an Open that waited for one would hang the test
    // instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct stat file_before {};
    ASSERT_EQ(stat(file.c_str(), &file_before), 0);

    struct Case {
        std::string name;
        std::string message;
        int code;
    };
    // Whatever exists but is no terminal gives ENOTTY; a missing device or an empty name gives
    // ENOENT. A bare name is looked up under /dev, and the message then shows both forms.
    const std::string not_serial = ": is not a serial device";
    for (const Case& c : std::vector<Case>{
             {file, "Cannot open " + file + not_serial, ENOTTY},
             {dir.path(), "Cannot open " + dir.path() + not_serial, ENOTTY},
             {fifo, "Cannot open " + fifo + not_serial, ENOTTY},
             {"/dev/null", "Cannot open /dev/null" + not_serial, ENOTTY},
             {missing, "Cannot open " + missing + ": no such device", ENOENT},
             {"ttyQUORVANE", "Cannot open ttyQUORVANE (/dev/ttyQUORVANE): no such device", ENOENT},
             {"", "Cannot open a port without a name", ENOENT},
         }) {
        TComPort port;
        port.SetPort(c.name);
        try {
            port.Open();
            ADD_FAILURE() << c.name << " opened";
        } catch (const EComPort& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.Code(), c.code) << c.name;
        }
        EXPECT_FALSE(port.Connected()) << c.name;
        EXPECT_EQ(port.Port(), c.name);
    }
    struct stat file_after {};
    ASSERT_EQ(stat(file.c_str(), &file_after), 0);
    // The modification time, down to the nanosecond, would betray a write even if size and text
    // came out the same.
    EXPECT_EQ(file_after.st_size, file_before.st_size);
    EXPECT_EQ(file_after.st_mtim.tv_sec, file_before.st_mtim.tv_sec);
    EXPECT_EQ(file_after.st_mtim.tv_nsec, file_before.st_mtim.tv_nsec);
    EXPECT_EQ(Contents(file), kept);
    EXPECT_EQ(access(missing.c_str(), F_OK), -1);
}

}  // namespace
