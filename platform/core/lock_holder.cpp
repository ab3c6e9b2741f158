/*
 * Finds a lock's holder by scanning the kernel's lock table and turns a PID into a program name;
 * when the /proc file cannot be opened, the results are 0 and an empty name.
 */
#include "platform/core/lock_holder.h"

#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>

long LockingProcess(dev_t device, ino_t inode) {
    // Its lines read "1: FLOCK  ADVISORY  WRITE 812 00:05:3 0 EOF"; waiters carry "->".
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, where;
        long pid = 0;
        if (!(fields >> id >> kind) || kind == "->") continue;
        if (!(fields >> mode >> access >> pid >> where)) continue;
        unsigned dev_major = 0, dev_minor = 0;
        unsigned long number = 0;
        // Device numbers are hexadecimal and the inode decimal: 00:05:3 is major 0, minor 5, inode
        // 3.
        if (std::sscanf(where.c_str(), "%x:%x:%lu", &dev_major, &dev_minor, &number) != 3) continue;
        // Open file description locks are listed with PID -1, which names no process.
        if (makedev(dev_major, dev_minor) == device && number == inode && pid > 0) return pid;
    }
    return 0;
}

std::string ProgramName(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}
