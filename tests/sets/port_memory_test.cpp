// The port kept for the next start, in the user's settings under $XDG_CONFIG_HOME: a fresh
// user has none, the port that connected is kept, and --port comes before it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "sets/port_memory.h"

namespace {

// One test, since the settings' folder is taken from the environment once per process.
TEST(RememberedPort, AFreshUserStartsWithNoneAndTheConnectedPortIsKeptInTheXdgConfigFolder) {
    QTemporaryDir home;
    const QString config = home.filePath("config");
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    const QString file = config + "/quorvane/quorvane.conf";

    // A fresh user: no settings, and --port alone decides.
    EXPECT_EQ(remembered_port(), std::nullopt);
    EXPECT_EQ(port_at_start(std::nullopt), std::nullopt);
    EXPECT_EQ(port_at_start("COM3"), "COM3");
    EXPECT_FALSE(QFile::exists(file)) << "reading writes nothing";

    // Connect opened a port: the model tells its observers.
    PortMemory memory;
    ModelObserver& observer = memory;
    observer.Connected("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("port").toString(),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(port_at_start(std::nullopt),
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(port_at_start("COM3"), "COM3") << "--port comes first";

    // The next port that connects takes its place; a failed Connect keeps nothing.
    observer.Connected("COM2");
    observer.ConnectFailed("COM7", "busy");
    EXPECT_EQ(remembered_port(), "COM2");
    // Nothing else of the window is kept.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).allKeys(), QStringList{"port"});
    EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"quorvane"});
}

}  // namespace
