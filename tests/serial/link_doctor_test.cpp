// The link doctor over a system's tree built for each case: /dev, sysfs and /proc as a braille
// daemon, an FTDI chip's latency timer, a node of mode 000, an adapter without a serial number
// and an ordinary user outside the device's group leave them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/serial/link_doctor.h"
#include "tests/support/pty_pair.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_system.h"

namespace fs = std::filesystem;

namespace {

// Checks the link doctor's findings against system trees made up for each case. Write, Latency and
// MakeNode shape a FakeSystem first; Report then gives the text in which Has looks for a passage
// at any position, while FailingChecks gives the failing checks as values. Device nodes need root,
// so the cases built on one skip themselves where MakeNode fails.
bool Has(const std::string& report, const std::string& line) {
    return report.find(line) != std::string::npos;
}

TEST(LinkDoctor, ABrailleDaemonClaimingAdaptersIsNamedWithTheCommandToRemoveIt) {
    FakeSystem system;
    // The PID in the report is the folder's name under proc, and the program's name is the content
    // of comm.
    system.Write("proc/812/comm", "brltty");
    const std::string report = system.Report();
    EXPECT_TRUE(Has(report, "FAIL  brltty: the braille daemon brltty (PID 812) claims USB serial "
                            "adapters (CH340, CP210x, FT232R)"))
        << report;
    EXPECT_TRUE(Has(report, "sudo apt remove brltty")) << report;

    FakeSystem installed;
    // Here the udev rule is installed but no daemon runs, which must fail as well, in other words.
    installed.Write("root/usr/lib/udev/rules.d/85-brltty.rules", "# rules");
    EXPECT_TRUE(Has(installed.Report(), "FAIL  brltty: brltty is installed with its udev rule"))
        << installed.Report();
    FakeSystem clean;
    EXPECT_TRUE(Has(clean.Report(), "ok    brltty:")) << clean.Report();
    EXPECT_TRUE(Has(clean.Report(), "FAIL  device: ")) << "no node made";
}

TEST(LinkDoctor, AnFtdiLatencyAboveSixteenMillisecondsGetsTheUdevRule) {
    for (const auto& [ms, line] : {std::pair<int, std::string>{16, "ok    latency: FTDI latency timer 16 ms"},
                                   {1, "ok    latency: FTDI latency timer 1 ms"},
                                   {32, "FAIL  latency: the FTDI chip holds received bytes for 32 ms"}}) {
        FakeSystem system;
        system.Latency(ms);
        const std::string report = system.Report();
        EXPECT_TRUE(Has(report, line)) << report;
        // The rule must appear for 32 and be absent for 16 and 1, so 16 ms itself still passes.
        EXPECT_EQ(Has(report, "ATTR{latency_timer}=\"1\""), ms > 16) << report;
    }
}

TEST(LinkDoctor, AnAdapterWithoutASerialNumberIsNamedByItsUsbSocket) {
    FakeSystem system;
    if (!system.MakeNode(0660)) GTEST_SKIP() << "making a device node needs root";
    const std::string report = system.Report();
    EXPECT_TRUE(Has(report, "FAIL  serial number: the adapter has no serial number (a CH340 has none)"))
        << report;
    EXPECT_TRUE(Has(report, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0")) << report;

    // This tree gets no device node: the serial number is found without one.
    FakeSystem numbered;
    numbered.Write("sys/devices/pci0000:00/usb1/1-1/serial", "A50285BI");
    EXPECT_TRUE(Has(numbered.Report(), "ok    serial number: the adapter has serial number A50285BI"))
        << numbered.Report();
}

// Mode 000 is no question of groups: even root's own check would pass it, so it comes first.
TEST(LinkDoctor, AModeZeroNodeIsNotAGroupQuestion) {
    FakeSystem system;
    if (!system.MakeNode(0)) GTEST_SKIP() << "making a device node needs root";
    const std::string report = system.Report();
    EXPECT_TRUE(Has(report, "FAIL  access: root:root mode 000: nobody may open it, whatever their "
                            "groups"))
        << report;
    EXPECT_FALSE(Has(report, "usermod")) << report;
}

// An ordinary user made for the test: root would pass every permission.
TEST(LinkDoctor, AnOrdinaryUserOutsideTheGroupIsToldWhichGroupToJoin) {
    FakeSystem system;
    if (!system.MakeNode(0660)) GTEST_SKIP() << "making a device node needs root";
    // The group is changed before the fork, while the process is still root; the child gives that
    // up.
    ASSERT_EQ(chown(system.node.c_str(), 0, 20), 0);  // group dialout on Debian
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        // The user goes last: once setuid has given up root, the other two calls would be refused.
        // Leaving by _exit keeps the child from running the parent's exit handlers or flushing its
        // copied buffers.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // A failed expectation in the child would not count in the parent, so the child sends the
        // report and the parent judges it.
        const std::string report = system.Report();
        _exit(write(ends[1], report.data(), report.size()) == ssize_t(report.size()) ? 0 : 3);
    }
    // While the parent kept its own copy of the write end open, the pipe would never come to an
    // end.
    close(ends[1]);
    // Read before waiting: a report larger than the pipe holds would block the child's write while
    // the parent waited for its exit.
    const std::string report = ReadToEnd(ends[0]);
    close(ends[0]);
    const int status = WaitForChild(child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(Has(report, "FAIL  access: root:dialout mode 660: join the group 'dialout' "
                            "(sudo usermod -aG dialout $USER, then log in again)"))
        << report;
}

}  // namespace

namespace {

// The window asks for the checks that bear on a trouble, and hears only those that fail.
TEST(LinkDoctor, FailingChecksAreTheNamedOnesThatFail) {
    FakeSystem system;
    system.Write("proc/812/comm", "brltty");
    system.Latency(32);
    using Names = std::vector<std::string>;
    // The fourth pair asks for latency before brltty and gets them the other way round, so the
    // order is not the caller's. An empty list finds nothing although the tree has faults.
    for (const auto& [names, found] : {std::pair<Names, Names>{{"brltty"}, {"brltty"}},
                                       {{"latency"}, {"latency"}},
                                       {{"serial number"}, {"serial number"}},
                                       {{"latency", "brltty"}, {"brltty", "latency"}},
                                       {{}, {}}}) {
        Names failing;
        for (const LinkCheck& check : FailingChecks("ttyUSB0", names, system.roots)) {
            EXPECT_FALSE(check.ok) << check.name;
            failing.push_back(check.name);
        }
        EXPECT_EQ(failing, found);
    }
    FakeSystem quick;
    quick.Latency(16);
    // Both checks pass here, so the list is empty; the missing device node, which a full report
    // would tell, was not asked about.
    EXPECT_TRUE(FailingChecks("ttyUSB0", {"latency", "brltty"}, quick.roots).empty());
}

}  // namespace
