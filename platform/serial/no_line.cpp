#include "platform/serial/no_line.h"

#include <sys/sysmacros.h>

#include "platform/core/translatable.h"

const char* NoLineKind(dev_t rdev) {
    // The kernel's fixed numbers (Documentation/admin-guide/devices.txt): major 5 holds
    // /dev/tty, the console and /dev/ptmx; major 4 the virtual terminals below minor 64 and
    // the serial ports from 64 on.
    constexpr unsigned kTtyAuxMajor = 5, kConsoleMinor = 1, kPtmxMinor = 2;
    constexpr unsigned kTtyMajor = 4, kFirstSerialMinor = 64;
    const unsigned number = major(rdev), sub = minor(rdev);
    if (number == kTtyAuxMajor && sub == kPtmxMinor)
        return QT_TRANSLATE_NOOP("Errors", "the pseudo-terminal multiplexer (/dev/ptmx)");
    if (number == kTtyAuxMajor && sub == kConsoleMinor)
        return QT_TRANSLATE_NOOP("Errors", "the system console");
    if (number == kTtyMajor && sub < kFirstSerialMinor)
        return QT_TRANSLATE_NOOP("Errors", "a virtual terminal of this computer");
    return nullptr;
}
