/*
 * Scans sys/class/tty under root, keeps the names that pass Listed and have a node in dev, sorts
 * them, then swaps each for its by-id link where there is one. Sorting comes before the swap, so
 * the order follows the device names, not the link texts. A folder that cannot be read ends its
 * scan without an exception, and root is left out of the returned paths.
 */
#include "platform/serial/port_list.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool HasUart(const fs::path& tty) {
    std::ifstream type(tty / "type");
    long value = 0;
    // A missing or unreadable type file fails the extraction, so the port counts as having no
    // UART.
    return type >> value && value != 0;
}

bool Listed(const fs::path& tty, const std::string& name) {
    std::error_code error;
    if (StartsWith(name, "ttyUSB") || StartsWith(name, "ttyACM"))
        return fs::exists(tty / "device", error);
    return HasUart(tty);
}

// ttyS2 before ttyS10: the name's letters, then its trailing number, compared as a number by
// its length first.
std::tuple<std::string, std::size_t, std::string> SortKey(const std::string& name) {
    // In a name of digits only, npos + 1 wraps to 0 and the letters part is empty. ttyS2 gives
    // {"ttyS", 1, "2"} and ttyS10 gives {"ttyS", 2, "10"}, so the shorter number sorts first.
    const auto digits = name.find_last_not_of("0123456789") + 1;
    return {name.substr(0, digits), name.size() - digits, name.substr(digits)};
}

// Device name to its by-id link; the first link in name order where a device has several.
std::map<std::string, std::string> ByIdLinks(const fs::path& root) {
    std::map<std::string, std::string> links;
    std::error_code error;
    const fs::path by_id = root / "dev/serial/by-id";
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(by_id, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        // udev's links are relative ("../../ttyUSB0"): the last part names the device.
        const fs::path target = fs::read_symlink(entry, error);
        if (error) continue;
        // emplace leaves an existing key alone, so the sort above decides which link wins.
        links.emplace(target.filename().string(), "/dev/serial/by-id/" + entry.filename().string());
    }
    return links;
}

}  // namespace

std::vector<std::string> PresentSerialPorts(const fs::path& root) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(root / "sys/class/tty", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code missing;
        if (Listed(it->path(), name) && fs::exists(root / "dev" / name, missing))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });

    const auto links = ByIdLinks(root);
    std::vector<std::string> ports;
    for (const auto& name : names) {
        const auto link = links.find(name);
        ports.push_back(link != links.end() ? link->second : "/dev/" + name);
    }
    return ports;
}
