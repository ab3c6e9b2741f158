/*
 * Switches a process to SCHED_FIFO at priority 10, reporting success.
 */
#include "bench/real_time.h"

#include <sched.h>

bool MakeRealTime(pid_t pid) {
    sched_param param{};
    param.sched_priority = 10;
    return sched_setscheduler(pid, SCHED_FIFO, &param) == 0;
}
