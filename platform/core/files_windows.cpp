#include "platform/core/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/core/windows_text.h"

int OpenForAppending(const std::string& path) {
    return ::_wopen(Widen(path).c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

// The C library has no positioned read: the position is moved and put back. Writes to a file
// opened for appending go to its end wherever the position stands.
long ReadAt(int fd, void* buffer, std::size_t count, long long offset) {
    const long long before = ::_lseeki64(fd, 0, SEEK_CUR);
    if (before < 0 || ::_lseeki64(fd, offset, SEEK_SET) < 0) return -1;
    const int n = ::_read(fd, buffer, unsigned(count));
    ::_lseeki64(fd, before, SEEK_SET);
    return n;
}
