#include "link/trace_target.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/core/windows_text.h"
#include "platform/serial/device_path.h"

// Windows has no broken-pipe signal, and writes to standard error are not held up by other
// processes' modes: nothing is gated.
TraceTarget open_trace_target(const std::string& target) {
    if (target == "-") return {2, false};
    return {::_wopen(Widen(target).c_str(),
                     _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE),
            false};
}

bool trace_has_room(int) {
    return true;
}

// A device has no file identity to compare: a character device opened under the port's own
// device name is the port.
bool trace_is_device(int fd, const std::string& target, const std::string& device_path) {
    if (GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) != FILE_TYPE_CHAR) return false;
    return CompareStringOrdinal(Widen(DevicePath(target)).c_str(), -1,
                                Widen(device_path).c_str(), -1, TRUE) == CSTR_EQUAL;
}
