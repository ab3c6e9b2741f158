#pragma once
// The link doctor: why a serial line on Linux cannot be opened, vanishes after appearing or
// answers late, in the operator's words, from what the system shows in /dev, sysfs and /proc.
// The roots are injectable so that a test can build the system's tree for each case.

#include <string>
#include <vector>

#include "platform/core/message.h"

struct SystemRoots {
    std::string dev = "/dev";
    std::string sys = "/sys";
    std::string proc = "/proc";
    // Where installed files live (/usr/lib/udev/rules.d, ...); "" is the real root.
    std::string root;
};

struct LinkCheck {
    std::string name;    // what was looked at: "device", "access", "brltty", ...
    bool ok = true;
    Message said;  // what was found, and on failure what to do about it; in context
                   // "Errors"
};

// The checks for the device at path (a name under roots.dev, or a path there), in the order a
// technician would go through them. A check that does not apply (no USB adapter, no FTDI chip)
// is left out.
std::vector<LinkCheck> DiagnoseLink(const std::string& device, const SystemRoots& roots = {});

// The checks named (of "brltty", "latency" and "serial number") that fail for the device, for
// the panel to say when a line gives trouble. Only the files those checks need are read: no
// check opens the device or adds anything to the line.
std::vector<LinkCheck> FailingChecks(const std::string& device, const std::vector<std::string>& names,
                                     const SystemRoots& roots = {});

// The checks as lines for a terminal: "ok    device: ..." or "FAIL  access: ...".
std::string LinkReport(const std::vector<LinkCheck>& checks);
