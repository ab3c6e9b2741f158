#include "platform/core/lock_holder.h"

// Windows names no process that holds a lock on a file.
long LockingProcess(dev_t, ino_t) {
    return 0;
}

std::string ProgramName(long) {
    return {};
}
