#pragma once

#include <filesystem>
#include <string>

#include "platform/core/message.h"

// What a path names when it is no regular file: "a folder", "a named pipe", "a device",
// "a socket", "no regular file"; marked in the context "Files", which the message names, so
// that it is translated there in whatever sentence the window shows it.
Message FileKindName(std::filesystem::file_type type);

// Whether a file at path would be made among the system's devices (/dev and below, its
// shared-memory folder /dev/shm apart), following links: a record named /dev/stdout would
// make its companion files there.
bool AmongDevices(const std::string& path);
