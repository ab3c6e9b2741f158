#pragma once

#include <sys/types.h>

#include <string>

// Who holds a lock on a file, where the system tells: the serial layer names the program that
// holds a device, the record the panel that writes a file.

// The PID that holds a lock of any kind (flock or fcntl) on the file with this device and
// inode, per /proc/locks; 0 when none.
long LockingProcess(dev_t device, ino_t inode);

// A program's name as the kernel keeps it (/proc/PID/comm); "" when unknown.
std::string ProgramName(long pid);
