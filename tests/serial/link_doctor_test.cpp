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
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A system's tree with one USB serial adapter, ttyUSB0, on USB socket 1-1.
class FakeSystem {
  public:
    FakeSystem() {
        roots.dev = (dir / "dev").string();
        roots.sys = (dir / "sys").string();
        roots.proc = (dir / "proc").string();
        roots.root = (dir / "root").string();
        fs::create_directories(dir / "proc" / "1");
        Write("proc/1/comm", "systemd");
        const fs::path usb = dir / "sys/devices/pci0000:00/usb1/1-1";
        fs::create_directories(usb / "1-1:1.0/ttyUSB0");
        Write("sys/devices/pci0000:00/usb1/1-1/idVendor", "1a86");
        fs::create_directories(dir / "sys/class/tty/ttyUSB0");
        fs::create_directory_symlink(usb / "1-1:1.0", dir / "sys/class/tty/ttyUSB0/device");
        fs::create_directories(dir / "dev/serial/by-path");
    }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text << "\n";
    }
    // The adapter's node; false where nodes cannot be made.
    bool MakeNode(mode_t mode) {
        node = (dir / "dev/ttyUSB0").string();
        if (mknod(node.c_str(), S_IFCHR | 0600, makedev(188, 0)) != 0) return false;
        chmod(node.c_str(), mode);
        fs::create_symlink("../../ttyUSB0", dir / "dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0");
        return true;
    }
    std::string Report() { return LinkReport(DiagnoseLink(node.empty() ? "ttyUSB0" : node, roots)); }

    TempDir dir;
    SystemRoots roots;
    std::string node;
};

bool Has(const std::string& report, const std::string& line) {
    return report.find(line) != std::string::npos;
}

TEST(LinkDoctor, ABrailleDaemonClaimingAdaptersIsNamedWithTheCommandToRemoveIt) {
    FakeSystem system;
    system.Write("proc/812/comm", "brltty");
    const std::string report = system.Report();
    EXPECT_TRUE(Has(report, "FAIL  brltty: the braille daemon brltty (PID 812) claims USB serial "
                            "adapters (CH340, CP210x, FT232R)"))
        << report;
    EXPECT_TRUE(Has(report, "sudo apt remove brltty")) << report;

    FakeSystem installed;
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
        system.Write("sys/bus/usb-serial/devices/ttyUSB0/latency_timer", std::to_string(ms));
        const std::string report = system.Report();
        EXPECT_TRUE(Has(report, line)) << report;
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
    ASSERT_EQ(chown(system.node.c_str(), 0, 20), 0);  // group dialout on Debian
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const std::string report = system.Report();
        _exit(write(ends[1], report.data(), report.size()) == ssize_t(report.size()) ? 0 : 3);
    }
    close(ends[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(Has(report, "FAIL  access: root:dialout mode 660: join the group 'dialout' "
                            "(sudo usermod -aG dialout $USER, then log in again)"))
        << report;
}

}  // namespace
