#include "platform/serial/port_list.h"

#include <windows.h>

#include <algorithm>
#include <tuple>

#include "platform/core/windows_text.h"

namespace {

// COM2 before COM10: the name's letters, then its trailing number, compared as a number by its
// length first.
std::tuple<std::string, std::size_t, std::string> SortKey(const std::string& name) {
    const auto digits = name.find_last_not_of("0123456789") + 1;
    return {name.substr(0, digits), name.size() - digits, name.substr(digits)};
}

}  // namespace

// Every serial port driver enters its ports under HARDWARE\DEVICEMAP\SERIALCOMM while they are
// present: one value per port, its data the port's name.
std::vector<std::string> PresentSerialPorts(const std::filesystem::path&) {
    std::vector<std::string> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        wchar_t value_name[256];
        DWORD name_size = DWORD(std::size(value_name));
        wchar_t data[256] = {};
        DWORD data_size = sizeof data - sizeof data[0];
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, i, value_name, &name_size, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &data_size);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS || type != REG_SZ) continue;
        std::wstring port(data, data_size / sizeof data[0]);
        while (!port.empty() && port.back() == L'\0') port.pop_back();
        if (!port.empty()) ports.push_back(Narrow(port));
    }
    RegCloseKey(key);
    std::sort(ports.begin(), ports.end(),
              [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}
