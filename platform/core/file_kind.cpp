#include "platform/core/file_kind.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

const char* FileKindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "no regular file";
    }
}

bool AmongDevices(const std::string& path) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(path, error).parent_path(), error);
    if (error) return false;
    const fs::path devices = "/dev", shared_memory = "/dev/shm";
    auto within = [&folder](const fs::path& root) {
        const auto [end, _] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
        return end == root.end();
    };
    return within(devices) && !within(shared_memory);
}
