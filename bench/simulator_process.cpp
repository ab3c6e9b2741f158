/*
 * Starts the simulator with its output on a pipe and takes the first line printed there as the
 * line path.
 */
#include "bench/simulator_process.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

SimulatorProcess::SimulatorProcess(const std::string& program,
                                   const std::vector<std::string>& options,
                                   const std::string& trace_path)
    : child_(program, options, ChildStream::Pipe(),
             trace_path.empty() ? ChildStream::Nowhere() : ChildStream::File(trace_path)) {
    char c;
    pollfd ready{child_.output(), POLLIN, 0};
    // Reading single bytes leaves whatever follows the newline in the pipe. The 5 s limit applies
    // to each byte, not the whole line.
    while (poll(&ready, 1, 5000) == 1 && read(child_.output(), &c, 1) == 1 && c != '\n')
        path_ += c;
    if (path_.empty()) throw std::runtime_error(program + " printed no line path");
}

std::string SimulatorBesideMe() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvane-gensim")
        .string();
}
