#pragma once

#include <string>

// The device file that a port name stands for on Linux: "COMn" in any letter case is
// /dev/ttyS(n-1), a name with a '/' is a path used as it stands, any other name lives under
// /dev. The empty name maps to the empty path, which no open accepts.
std::string DevicePath(const std::string& name);
