#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The serial ports present on this machine, each by the name an operator recognises, ordered
// by name with numbers compared numerically.
//
// On Linux, as the kernel reports them under root (normally "/"): a device's
// /dev/serial/by-id/ link where udev made one, else its /dev path. Listed are USB adapters
// (ttyUSB*), USB modems (ttyACM*) and UART ports that have a UART behind them: the kernel gives
// such a port a non-zero "type", while the empty legacy ttyS ports read 0. A device without its
// /dev node is left out.
//
// On Windows, the ports that the drivers enter in the registry under
// HARDWARE\DEVICEMAP\SERIALCOMM ("COM3"); root is not used.
std::vector<std::string> PresentSerialPorts(const std::filesystem::path& root = "/");
