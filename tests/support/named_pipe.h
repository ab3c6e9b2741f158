#pragma once

#include <string>

// Makes a named pipe (FIFO) at path for a test of what is no regular file; false where it
// cannot, as on Windows, which has no pipes in its file system.
bool MakeNamedPipe(const std::string& path);
