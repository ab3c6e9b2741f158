#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

// The generator simulator run as a child process, for the benchmarks and the soak.
class SimulatorProcess {
  public:
    // Starts the simulator with these options and waits for the line path it prints first.
    // Its trace goes to trace_path, or nowhere when that is empty. Throws on failure.
    SimulatorProcess(const std::string& program, const std::vector<std::string>& options,
                     const std::string& trace_path = "");

    const std::string& path() const { return path_; }
    pid_t pid() const { return child_.pid(); }
    // Ends it with SIGTERM and waits; returns its exit status as waitpid gives it.
    int Stop() { return child_.Stop(); }

  private:
    ChildProcess child_;
    std::string path_;
};

// The simulator beside this executable: both are built into the same bin folder.
std::string SimulatorBesideMe();
