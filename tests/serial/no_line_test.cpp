// Terminals that are no line to a generator: the pseudo-terminal multiplexer, whose every open
// makes a new master nobody listens on; the system console; the virtual terminals. They are
// refused before they are opened, whatever name leads to them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/serial/com_port.h"
#include "platform/serial/no_line.h"
#include "tests/support/temp_dir.h"

namespace {

std::string OpenMessage(const std::string& name) {
    TComPort port;
    port.SetPort(name);
    try {
        port.Open();
    } catch (const EComPort& e) {
        return port.Connected() ? "connected after a failed open" : e.what();
    }
    return "opened";
}

TEST(NoLine, NamesTheTerminalsThatAreNoLine) {
    struct Case {
        unsigned major, minor;
        std::string what;
    };
    const Case cases[] = {
        {5, 2, "the pseudo-terminal multiplexer (/dev/ptmx)"},
        {5, 1, "the system console"},
        {4, 0, "a virtual terminal of this computer"},
        {4, 7, "a virtual terminal of this computer"},
        {4, 63, "a virtual terminal of this computer"},
        {4, 64, ""},    // ttyS0
        {188, 0, ""},   // ttyUSB0
        {166, 0, ""},   // ttyACM0
        {136, 3, ""},   // a pseudo-terminal's slave
        {5, 0, ""},     // /dev/tty: this program's own terminal, said otherwise
    };
    for (const auto& c : cases) {
        const char* kind = NoLineKind(makedev(c.major, c.minor));
        EXPECT_EQ(kind ? std::string(kind) : "", c.what) << c.major << "," << c.minor;
    }
}

TEST(NoLine, TheRealMultiplexerIsRefused) {
    EXPECT_EQ(OpenMessage("/dev/ptmx"),
              "Cannot open /dev/ptmx: is the pseudo-terminal multiplexer (/dev/ptmx), not a "
              "serial line");
    EXPECT_EQ(OpenMessage("ptmx"),
              "Cannot open ptmx (/dev/ptmx): is the pseudo-terminal multiplexer (/dev/ptmx), not "
              "a serial line");
}

// Private nodes of the console and of virtual terminals, as a link in /dev/serial or a node
// made by a careless rule would be; root would open them.
TEST(NoLine, TheConsoleAndVirtualTerminalsAreRefusedByAnyName) {
    if (geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
    TempDir dir;
    struct Case {
        std::string name;
        unsigned major, minor;
        std::string what;
    };
    const Case cases[] = {
        {"console", 5, 1, "the system console"},
        {"tty0", 4, 0, "a virtual terminal of this computer"},
        {"tty1", 4, 1, "a virtual terminal of this computer"},
        {"ptmx", 5, 2, "the pseudo-terminal multiplexer (/dev/ptmx)"},
    };
    for (const auto& c : cases) {
        const std::string node = (dir / c.name).string();
        ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0600, makedev(c.major, c.minor)), 0) << node;
        const std::string link = (dir / (c.name + "-link")).string();
        ASSERT_EQ(symlink(node.c_str(), link.c_str()), 0);
        for (const std::string& name : {node, link})
            EXPECT_EQ(OpenMessage(name), "Cannot open " + name + ": is " + c.what +
                                             ", not a serial line");
    }
}

}  // namespace

namespace {

// A port name is anything typed or given with --port: its control characters must not reach
// the terminal (ESC]2;... sets its title), the window or the events file (a newline would forge
// a line of its own).
TEST(PortName, ControlCharactersInTheNameAreShownEscaped) {
    const std::string name = "/tmp/quorvane-no-such-\x1b]2;owned\x07\nquorvane: forged";
    EXPECT_EQ(OpenMessage(name),
              "Cannot open /tmp/quorvane-no-such-\\x1B]2;owned\\x07\\x0Aquorvane: forged: no such "
              "device");
    EXPECT_EQ(OpenMessage("ttyUSB\x9b"), "Cannot open ttyUSB\\x9B (/dev/ttyUSB\\x9B): no such device");
    EXPECT_EQ(OpenMessage("ttyUSB\xc2\x9b"),
              "Cannot open ttyUSB\\xC2\\x9B (/dev/ttyUSB\\xC2\\x9B): no such device")
        << "C1 controls written as UTF-8 too";
    EXPECT_EQ(OpenMessage("caf\xc3\xa9"), "Cannot open caf\xc3\xa9 (/dev/caf\xc3\xa9): no such device")
        << "valid text stays as it is";
}

}  // namespace
