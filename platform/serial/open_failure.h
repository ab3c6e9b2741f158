#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/message.h"

// Why a port could not be opened, in words an operator can act on, built from what the system
// tells: the group that owns a device the operator may not open, the program that holds a
// device in use.

// A program that holds a serial device.
struct PortHolder {
    long pid = 0;
    std::string program;    // its name as the kernel keeps it (/proc/PID/comm); "" unknown
    std::string lock_file;  // the UUCP lock file that names it; "" when found otherwise
};

enum class OpenProblem {
    missing,       // nothing answers to the name
    not_serial,    // a file, a folder, a pipe or a device that is no terminal
    own_terminal,  // the terminal this program runs in
    not_a_line,    // a terminal of the computer itself: the console, a virtual terminal, ptmx
    permission,    // the operator may not open the device
    busy,          // another program, or another port object, holds it
    other,         // the device refused the open or the line settings
};

struct OpenFailure {
    OpenProblem problem = OpenProblem::other;
    int code = 0;                      // the OS error number
    std::string device;                // the device path
    std::string group;                 // permission: the device's group; "" unknown
    std::optional<PortHolder> holder;  // busy: who holds it, where the system tells
    const char* step = "";             // other: what was refused ("setting the line");
                                       // not_a_line: what the device is; marked for the
                                       // translation in context "Errors"
    bool no_mode = false;              // permission: the device's mode is 000
};

// The reason, without the port's name: "no such device", "permission denied; join the
// group ...", "in use by minicom (PID 812)"; its texts in context "Errors".
Message OpenFailureReason(const OpenFailure& failure);

// The failure with what the system tells about it gathered: the group for a denied
// permission, the holder for a device in use.
OpenFailure DescribeOpenFailure(OpenProblem problem, int code, const std::string& device,
                                const char* step = "");

// The name of the group that owns the device; "" when unknown.
std::string DeviceGroup(const std::string& device);

// The folders where serial programs leave UUCP lock files (LCK..ttyS0), one each.
std::vector<std::string> DefaultLockFolders();

// A live program, not this one, named by a UUCP lock file of the device in one of the
// folders. A lock whose program has ended is stale and names nobody.
std::optional<PortHolder> LockFileHolder(const std::string& device,
                                         const std::vector<std::string>& folders);

// Who holds the device: a live lock file, else the program that has it locked with flock
// (/proc/locks), else a program that has it open (/proc/*/fd), other programs before this one.
// Nothing where the system does not tell, as for other users' programs without privilege.
std::optional<PortHolder> FindPortHolder(const std::string& device);
