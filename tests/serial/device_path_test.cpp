/*
 * Checks DevicePath against a table of names and expected paths, naming the row that fails and
 * going on to the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/serial/device_path.h"

namespace {

TEST(DevicePath, MapsPortNamesToDevices) {
    struct Case {
        std::string name;
        std::string path;
    };
    // COMn in any letter case gives ttyS(n-1), so COM10 is ttyS9. With 0, a malformed or a huge
    // number it is a plain name put under /dev/; names with a slash and the empty name pass
    // unchanged.
    const Case cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM10", "/dev/ttyS9"},
        {"com10", "/dev/ttyS9"},
        {"cOm3", "/dev/ttyS2"},
        {"COM01", "/dev/ttyS0"},
        {"COM0", "/dev/COM0"},
        {"COM", "/dev/COM"},
        {"COM-1", "/dev/COM-1"},
        {"COM1a", "/dev/COM1a"},
        {"COM 1", "/dev/COM 1"},
        {"COM99999999999", "/dev/COM99999999999"},
        {"/dev/pts/3", "/dev/pts/3"},
        {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/serial/by-id/usb-FTDI-if00-port0"},
        {"pts/3", "pts/3"},
        {"./COM1", "./COM1"},
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"ttyS4", "/dev/ttyS4"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DevicePath(c.name), c.path) << c.name;
}

}  // namespace
