// The port list read from a made-up machine: a sysfs and /dev tree under a temporary root,
// laid out as the kernel and udev lay them out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/serial/port_list.h"

namespace fs = std::filesystem;

namespace {

// Builds the tree that PresentSerialPorts reads in place of the real root. A test adds ttys and
// links first and then compares the whole list.
class PortListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("quorvane-ports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name comes from the seed and the test's name, so an interrupted run can leave the
        // same folder behind. Its old links would make the new ones fail to be created.
        fs::remove_all(root);
        fs::create_directories(root / "sys/class/tty");
        fs::create_directories(root / "dev");
    }
    void TearDown() override { fs::remove_all(root); }

    // A tty as sysfs shows it: the class entry links to the device's tty folder, whose
    // "device" link leads to the hardware behind it; serial-core ports also carry "type".
    void Tty(const std::string& name, const std::string& device_folder, const char* type,
             bool node = true) {
        const fs::path folder = root / "sys/devices" / device_folder / "tty" / name;
        fs::create_directories(folder);
        // A relative link is resolved from the folder it lies in, here sys/class/tty, giving for
        // example ../../devices/pnp0/00:04/tty/ttyS0.
        fs::create_directory_symlink(fs::relative(folder, root / "sys/class/tty"),
                                     root / "sys/class/tty" / name);
        // From pnp0/00:04/tty/ttyS0 three steps up lead to pnp0, and the last part of the device
        // folder leads back down to pnp0/00:04.
        fs::create_directory_symlink("../../../" + fs::path(device_folder).filename().string(),
                                     folder / "device");
        // A null type leaves the file out, as for USB ports, while an empty string writes a blank
        // line.
        if (type) std::ofstream(folder / "type") << type << "\n";
        if (node) std::ofstream(root / "dev" / name);
    }
    // A console: no hardware behind it.
    void VirtualTty(const std::string& name) {
        // No "device" link is made here, and that absence is what marks a tty without hardware.
        const fs::path folder = root / "sys/devices/virtual/tty" / name;
        fs::create_directories(folder);
        fs::create_directory_symlink(fs::relative(folder, root / "sys/class/tty"),
                                     root / "sys/class/tty" / name);
        std::ofstream(root / "dev" / name);
    }
    void ById(const std::string& link, const std::string& name) {
        fs::create_directories(root / "dev/serial/by-id");
        fs::create_symlink("../../" + name, root / "dev/serial/by-id" / link);
    }

    fs::path root;
};

constexpr const char* kFtdi = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
constexpr const char* kUsb = "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0";
constexpr const char* kAcm = "pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0";

TEST_F(PortListTest, ListsPresentDevicesByTheirRecognisedNames) {
    Tty("ttyUSB0", kUsb, nullptr);
    ById(kFtdi, "ttyUSB0");
    Tty("ttyACM0", kAcm, nullptr);
    Tty("ttyS0", "pnp0/00:04", "4");
    Tty("ttyS10", "pci0000:00/0000:00:1e.0/0000:05:00.0", "4");
    Tty("ttyS2", "pci0000:00/0000:00:1e.0/0000:05:00.1", "4");
    Tty("ttyS3", "platform/serial8250/serial8250:0/serial8250:0.3", "0");
    Tty("ttyS31", "platform/serial8250/serial8250:0/serial8250:0.31", "0");
    Tty("ttyUSB1", "pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/ttyUSB1", nullptr, false);
    VirtualTty("tty0");
    VirtualTty("ttyprintk");

    // The paths come without the temporary root. ttyS2 stands before ttyS10 because numbers count
    // as numbers, and ttyUSB0 appears under its by-id link, yet last. Left out are the ports of
    // type 0, ttyUSB1 for want of a node in /dev, and the two virtual ttys.
    const std::vector<std::string> expected = {
        "/dev/ttyACM0",
        "/dev/ttyS0",
        "/dev/ttyS2",
        "/dev/ttyS10",
        std::string("/dev/serial/by-id/") + kFtdi,
    };
    EXPECT_EQ(PresentSerialPorts(root), expected);
}

TEST_F(PortListTest, ADeviceWithSeveralLinksIsListedOnce) {
    Tty("ttyACM0", kAcm, nullptr);
    ById("usb-Arduino_Uno_8573-if00", "ttyACM0");
    ById("usb-Arduino_Uno_8573-if00-alias", "ttyACM0");
    // Of the two links the one that sorts first is expected, and the plain /dev/ttyACM0 is not
    // listed beside it.
    const std::vector<std::string> expected = {"/dev/serial/by-id/usb-Arduino_Uno_8573-if00"};
    EXPECT_EQ(PresentSerialPorts(root), expected);
}

TEST_F(PortListTest, NothingWhereTheKernelTellsNothing) {
    // A root without any sysfs must give an empty list and not an exception.
    const fs::path empty = root / "nothing-here";
    EXPECT_TRUE(PresentSerialPorts(empty).empty());
    Tty("ttyS3", "platform/serial8250/serial8250:0/serial8250:0.3", "0");
    // A blank type tells as little as type 0, so this port is left out too.
    Tty("ttyS4", "platform/serial8250/serial8250:0/serial8250:0.4", "");
    VirtualTty("tty1");
    EXPECT_TRUE(PresentSerialPorts(root).empty());
}

}  // namespace
