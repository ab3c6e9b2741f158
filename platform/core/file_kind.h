#pragma once

#include <filesystem>
#include <string>

// What a path names when it is no regular file, for the operator: "a folder", "a named pipe",
// "a device", "a socket", "no regular file".
const char* FileKindName(std::filesystem::file_type type);

// Whether a file at path would be made among the system's devices (/dev and below, its
// shared-memory folder /dev/shm apart), following links: a record named /dev/stdout would
// make its companion files there.
bool AmongDevices(const std::string& path);
