// Saves a parameter set as the panel does, under a limit on the size of any file this process
// writes, so that the save stops part way through. By default the kernel kills the process
// there (SIGXFSZ), as a crash would; with "--survive" the signal is ignored and the write
// fails instead (EFBIG), as on a full disk.
// Usage: set_writer FILE LIMIT_BYTES [--survive]
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sets/parameter_set.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const rlim_t bytes = std::strtoul(argv[2], nullptr, 10);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    if (argc > 3 && std::string(argv[3]) == "--survive") std::signal(SIGXFSZ, SIG_IGN);

    const ParameterSet set{
        "SR014", "2026-03-14T09:26:53+01:00", {35000, 80, 50, 40, 7, 3, 12, 2000}};
    std::string error;
    if (!write_set_file(argv[1], set, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
