#include "platform/core/files.h"

#include <fcntl.h>
#include <unistd.h>

int OpenForAppending(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

long ReadAt(int fd, void* buffer, std::size_t count, long long offset) {
    return long(::pread(fd, buffer, count, off_t(offset)));
}
