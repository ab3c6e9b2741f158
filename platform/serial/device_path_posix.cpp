#include "platform/serial/device_path.h"

#include <cctype>
#include <cstddef>

namespace {

// The n of "COMn" (any case, n a positive decimal number of sane size), or 0 for any other name.
long ComNumber(const std::string& name) {
    if (name.size() < 4 || name.size() > 12) return 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
    long n = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string DevicePath(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return name;
    if (const long n = ComNumber(name); n > 0) return "/dev/ttyS" + std::to_string(n - 1);
    return "/dev/" + name;
}
