#pragma once
// The record's files, opened, locked, read and checked alike on every system: bytes as they are
// (no line-end translation), not handed on to child programs, paths in UTF-8. Failures are the
// C library's error numbers (errno).

#include <cstddef>
#include <filesystem>
#include <string>

// A descriptor open for reading and appending; with create_new only a file that did not exist
// (EEXIST otherwise), else the file is created when missing. The open itself never waits.
// -1 with errno set on failure.
int OpenForAppending(const std::string& path, bool create_new);

// Takes the file for this program alone among the programs that ask the same: 0, EWOULDBLOCK
// when another holds it, or the error. Reading the file stays open to all.
int LockForWriting(int fd);

// Reads up to count bytes at offset without moving the descriptor's position; the count read,
// or -1 with errno set.
long ReadAt(int fd, void* buffer, std::size_t count, long long offset);

// Why a name cannot become a file: 0 for a file or for nothing there yet, EISDIR for a folder,
// else the error of looking it up.
int NameProblem(const std::string& path);

// Whether the open file is still the one under its name: false when it was deleted, or the
// name now leads elsewhere or nowhere.
bool StillNamed(int fd, const std::string& path);

void RemoveFile(const std::string& path);

// The path for the standard library's file calls (std::filesystem, the streams): on Windows
// widened from UTF-8, where a narrow name would be read in the ANSI code page.
std::filesystem::path FilePath(const std::string& path);
