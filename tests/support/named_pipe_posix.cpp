/*
 * Makes the pipe with mkfifo, which fails when the path already exists.
 */
#include "tests/support/named_pipe.h"

#include <sys/stat.h>

bool MakeNamedPipe(const std::string& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}
