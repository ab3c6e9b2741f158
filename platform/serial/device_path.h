#pragma once

#include <string>

// The device that a port name stands for. On Linux: "COMn" in any letter case is
// /dev/ttyS(n-1), a name with a '/' is a path used as it stands, any other name lives under
// /dev. On Windows: the name under "\\.\" ("COM3" is "\\.\COM3"), a name starting with "\\"
// as it stands. The empty name maps to the empty path, which no open accepts.
std::string DevicePath(const std::string& name);
