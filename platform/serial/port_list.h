#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The serial devices present on this machine, as the kernel reports them under root
// (normally "/"), each by the name an operator recognises: its /dev/serial/by-id/ link where
// udev made one, else its /dev path. Listed are USB adapters (ttyUSB*), USB modems (ttyACM*)
// and UART ports that have a UART behind them: the kernel gives such a port a non-zero
// "type", while the empty legacy ttyS ports read 0. Ordered by device name, numbers
// numerically; a device without its /dev node is left out.
std::vector<std::string> PresentSerialPorts(const std::filesystem::path& root = "/");
