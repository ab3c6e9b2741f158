#include "platform/serial/device_path.h"

// Windows opens a COM port by its device name: "\\.\COM3" (which COM10 and above need). A
// name that already starts with "\\" is such a path and used as it stands.
std::string DevicePath(const std::string& name) {
    if (name.empty()) return {};
    if (name.rfind("\\\\", 0) == 0) return name;
    return "\\\\.\\" + name;
}
