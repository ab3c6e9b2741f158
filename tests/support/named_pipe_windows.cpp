/*
 * Reports that no pipe was made, whatever the path.
 */
#include "tests/support/named_pipe.h"

bool MakeNamedPipe(const std::string&) {
    return false;
}
