#pragma once
// Files that the panel appends to, opened alike on every system: bytes as they are (no line-end
// translation), not handed on to child programs, the path in UTF-8.

#include <cstddef>
#include <string>

// A descriptor open for reading and appending, the file created when missing (read and write
// for everyone the umask allows); -1 with errno set on failure.
int OpenForAppending(const std::string& path);

// Reads up to count bytes at offset without moving the descriptor's position; the count read,
// or -1 with errno set.
long ReadAt(int fd, void* buffer, std::size_t count, long long offset);
