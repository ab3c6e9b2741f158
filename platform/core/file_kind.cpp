/*
 * Puts a file type into translatable words and finds whether a path's folder lies under the
 * system's device folder; the two functions share no state.
 */
#include "platform/core/file_kind.h"

#include <algorithm>
#include <system_error>

#include "platform/core/translatable.h"

namespace fs = std::filesystem;

namespace {

const char* KindText(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return QT_TRANSLATE_NOOP("Files", "a folder");
        case fs::file_type::fifo:
            return QT_TRANSLATE_NOOP("Files", "a named pipe");
        case fs::file_type::character:
        case fs::file_type::block:
            return QT_TRANSLATE_NOOP("Files", "a device");
        case fs::file_type::socket:
            return QT_TRANSLATE_NOOP("Files", "a socket");
        default:
            return QT_TRANSLATE_NOOP("Files", "no regular file");
    }
}

}  // namespace

Message FileKindName(fs::file_type type) {
    return Message(KindText(type)).In("Files");
}

bool AmongDevices(const std::string& path) {
    std::error_code error;
    // Only the parent folder is resolved, so the file itself need not exist: /dev/../tmp/x gives
    // /tmp.
    const fs::path folder = fs::weakly_canonical(fs::absolute(path, error).parent_path(), error);
    if (error) return false;
    const fs::path devices = "/dev", shared_memory = "/dev/shm";
    auto within = [&folder](const fs::path& root) {
        // Whole path components are compared, so /devices is not within /dev; reaching root's end
        // means that all its components matched.
        const auto [end, _] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
        return end == root.end();
    };
    return within(devices) && !within(shared_memory);
}
