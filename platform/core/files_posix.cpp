#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Opened without waiting, as a device put in the file's place could make an open wait; writes
// then wait as they do on any file, so that a pipe that takes nothing holds the writer.
int OpenForAppending(const std::string& path, bool create_new) {
    constexpr int kFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_CREAT | O_NONBLOCK;
    const int fd = ::open(path.c_str(), kFlags | (create_new ? O_EXCL : 0), 0666);
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// flock: advisory, and only between programs that ask for it, so readers pass.
int LockForWriting(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

long ReadAt(int fd, void* buffer, std::size_t count, long long offset) {
    return long(::pread(fd, buffer, count, off_t(offset)));
}

int NameProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? EISDIR : 0;
    return errno == ENOENT ? 0 : errno;
}

bool StillNamed(int fd, const std::string& path) {
    struct stat open {}, named{};
    // A failed fstat tells nothing about the name, so the file counts as still named.
    if (::fstat(fd, &open) != 0) return true;
    // A link count of 0 means the file was deleted. Device and inode together identify a file, so
    // a new one created under the old name does not match.
    return open.st_nlink != 0 && ::stat(path.c_str(), &named) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

void RemoveFile(const std::string& path) {
    ::unlink(path.c_str());
}

std::filesystem::path FilePath(const std::string& path) {
    return path;
}
