// The port object against a real pseudo-terminal whose far side plays the generator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/serial/com_port.h"
#include "tests/serial/line_check.h"
#include "tests/support/open_port.h"
#include "tests/support/pty_pair.h"

namespace {

class OpenComPort : public OpenPort {};

using namespace std::chrono_literals;

std::string AllByteValues() {
    std::string bytes;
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

    ExpectFixedLine(pty.far());

    // Raw both ways: every byte value passes unchanged and nothing is echoed back.
    const std::string bytes = AllByteValues();
    pty.Send(bytes);
    ASSERT_TRUE(pty.WaitQueued(bytes.size()));
    std::string got;
    char chunk[20];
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
    ASSERT_EQ(sent.size(), 35u);
    pty.Send(sent);
    ASSERT_TRUE(pty.WaitQueued(35));

    ASSERT_EQ(port.Read(buffer, 20), 20);
    EXPECT_EQ(std::string(buffer, buffer + 20), sent.substr(0, 20));
    for (int i = 20; i < 100; ++i)
        ASSERT_EQ(buffer[i], 0xA5) << i;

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
    for (const std::string& text : {std::string("#05p00007\r"), std::string("@05start\r"),
                                    std::string("%05d\r"), std::string("a\0\r\n\x11\x13", 6)}) {
        EXPECT_EQ(port.WriteStr(text), static_cast<int>(text.size()));
        // Ask for one byte more than sent: nothing may follow the text.
        EXPECT_EQ(pty.Receive(text.size() + 1, 200), text);
    }
}

TEST_F(OpenComPort, WriteEndsAtTheDeadlineOnAStalledLine) {
    port.SetWriteTimeouts(40, 1);
    ASSERT_EQ(tcflow(pty.port_side(), TCOOFF), 0);

    const std::string frame = "#05f21435\r";
    const auto start = std::chrono::steady_clock::now();
    int written = -1;
    EXPECT_NO_THROW(written = port.WriteStr(frame));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(written, 0);
    EXPECT_LT(written, static_cast<int>(frame.size()));
    EXPECT_GE(took, 50ms);  // 40 + 1 per byte
    EXPECT_LT(took, 5s);

    // What was handed on goes out once the line runs again, and the port still works.
    ASSERT_EQ(tcflow(pty.port_side(), TCOON), 0);
    EXPECT_EQ(pty.Receive(frame.size() + 1, 200), frame.substr(0, written));
    EXPECT_EQ(port.WriteStr(frame), static_cast<int>(frame.size()));
    EXPECT_EQ(pty.Receive(frame.size()), frame);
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
        EXPECT_THROW(port->WriteStr("@05start\r"), EComPort);
        EXPECT_THROW(port->Read(buffer, sizeof buffer), EComPort);
    }
    EXPECT_EQ(pty.Receive(1, 100), "");
}

TEST_F(OpenComPort, HangUpIsReportedOnceAndFailsQuietlyWhileItLasts) {
    pty.CloseFar();

    char buffer[20];
    try {
        port.Read(buffer, sizeof buffer);
        ADD_FAILURE() << "the read did not fail";
    } catch (const EComPort& e) {
        EXPECT_STREQ(
            e.what(),
            ("ReadFile function failed (win error code: " + std::to_string(EIO) + ")").c_str());
        EXPECT_EQ(e.Code(), EIO);
    }

    // The same lasting fault: every further read fails, silently, and the port stays open.
    for (int i = 0; i < 5; ++i) {
        try {
            port.Read(buffer, sizeof buffer);
            ADD_FAILURE() << "read " << i << " did not fail";
        } catch (const EComPort&) {
            ADD_FAILURE() << "read " << i << " reported the fault again";
        } catch (const EAbort&) {
        }
    }
    EXPECT_TRUE(port.Connected());
    EXPECT_THROW(port.WriteStr("%05?\r"), EComPort);

    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_THROW(port.Read(buffer, sizeof buffer), EComPort);
    EXPECT_THROW(port.Read(buffer, sizeof buffer), EComPort) << "a closed port is no episode";
}

class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/quorvane-serial-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = name;
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ComPort, NonTerminalsAreRefusedAndLeftAlone) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.txt";
    constexpr char kText[] = "generator notes\n\0\x11 keep";
    const std::string kept(kText, sizeof kText - 1), missing = dir.path() + "/ttyNONE";
    std::ofstream(file, std::ios::binary) << kept;
    const std::string fifo = dir.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct stat file_before {};
    ASSERT_EQ(stat(file.c_str(), &file_before), 0);

    for (const std::string& name :
         {file, dir.path(), missing, fifo, std::string("/dev/null"), std::string("")}) {
        TComPort port;
        port.SetPort(name);
        try {
            port.Open();
            ADD_FAILURE() << name << " opened";
        } catch (const EComPort& e) {
            EXPECT_NE(e.Code(), 0) << name;
            EXPECT_FALSE(std::string(e.what()).empty());
        }
        EXPECT_FALSE(port.Connected()) << name;
        EXPECT_EQ(port.Port(), name);
    }
    struct stat file_after {};
    ASSERT_EQ(stat(file.c_str(), &file_after), 0);
    EXPECT_EQ(file_after.st_size, file_before.st_size);
    EXPECT_EQ(file_after.st_mtim.tv_sec, file_before.st_mtim.tv_sec);
    EXPECT_EQ(file_after.st_mtim.tv_nsec, file_before.st_mtim.tv_nsec);
    EXPECT_EQ(Contents(file), kept);
    EXPECT_EQ(access(missing.c_str(), F_OK), -1);
}

}  // namespace
