#pragma once

#include <sys/types.h>

// Puts a process (0: this one) under the real-time FIFO scheduler. The relay and the simulator
// stand for the line and the generator, which share no CPU with the panel in use: so that a
// loaded machine delays the panel alone, not the instruments around it. False without the
// permission; the run then goes on at normal priority.
bool MakeRealTime(pid_t pid);
