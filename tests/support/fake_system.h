#pragma once
// A system's tree for the link doctor (/dev, sysfs, /proc and the installed files) in a
// temporary folder, with one USB serial adapter on USB socket 1-1 and no serial number: each
// test adds what its case leaves there (a braille daemon, a latency timer, a node).

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/serial/link_doctor.h"
#include "tests/support/temp_dir.h"

class FakeSystem {
  public:
    // The adapter's tty as the kernel names it in sysfs (ttyUSB0; a pseudo-terminal standing in
    // for it has its number).
    explicit FakeSystem(std::string tty = "ttyUSB0") : tty(std::move(tty)) {
        namespace fs = std::filesystem;
        roots.dev = (dir / "dev").string();
        roots.sys = (dir / "sys").string();
        roots.proc = (dir / "proc").string();
        roots.root = (dir / "root").string();
        Write("proc/1/comm", "systemd");
        const fs::path usb = dir / "sys/devices/pci0000:00/usb1/1-1";
        fs::create_directories(usb / "1-1:1.0" / this->tty);
        Write("sys/devices/pci0000:00/usb1/1-1/idVendor", "1a86");
        fs::create_directories(dir / ("sys/class/tty/" + this->tty));
        fs::create_directory_symlink(usb / "1-1:1.0", dir / ("sys/class/tty/" + this->tty + "/device"));
        fs::create_directories(dir / "dev/serial/by-path");
    }
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text << "\n";
    }
    // The adapter's FTDI chip holds received bytes this long.
    void Latency(int ms) const {
        Write("sys/bus/usb-serial/devices/" + tty + "/latency_timer", std::to_string(ms));
    }
    // The adapter's node, ttyUSB0 in the tree's /dev, made with mknod; false where nodes cannot
    // be made.
    bool MakeNode(mode_t mode) {
        node = (dir / "dev/ttyUSB0").string();
        if (mknod(node.c_str(), S_IFCHR | 0600, makedev(188, 0)) != 0) return false;
        chmod(node.c_str(), mode);
        ByPath("../../ttyUSB0");
        return true;
    }
    // The tree's /dev/ttyUSB0 and its socket's name under serial/by-path lead to target.
    void LinkNode(const std::string& target) {
        node = (dir / "dev/ttyUSB0").string();
        std::filesystem::create_symlink(target, node);
        ByPath(target);
    }
    std::string ByPathName() const { return (dir / ("dev/serial/by-path/" + kSocket)).string(); }
    std::string Report() const {
        return LinkReport(DiagnoseLink(node.empty() ? "ttyUSB0" : node, roots));
    }

    TempDir dir;
    std::string tty;
    SystemRoots roots;
    std::string node;

  private:
    void ByPath(const std::string& target) const {
        std::filesystem::create_symlink(target, dir / ("dev/serial/by-path/" + kSocket));
    }
    inline static const std::string kSocket = "pci-0000:00:14.0-usb-0:1:1.0-port0";
};
