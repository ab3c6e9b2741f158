#include "platform/core/files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/core/windows_text.h"

namespace {

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Windows' locks are mandatory: a lock on the data would keep every reader out, a spreadsheet
// opening the record among them. So the lock is on one byte far beyond any record's end,
// where nobody reads.
constexpr DWORD kLockOffsetHigh = 0x40000000;

}  // namespace

int OpenForAppending(const std::string& path, bool create_new) {
    constexpr int kFlags = _O_RDWR | _O_APPEND | _O_BINARY | _O_NOINHERIT | _O_CREAT;
    return ::_wopen(Widen(path).c_str(), kFlags | (create_new ? _O_EXCL : 0),
                    _S_IREAD | _S_IWRITE);
}

int LockForWriting(int fd) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : EACCES;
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

int NameProblem(const std::string& path) {
    struct _stat64 st {};
    if (::_wstat64(Widen(path).c_str(), &st) == 0) return (st.st_mode & _S_IFDIR) ? EISDIR : 0;
    return errno == ENOENT ? 0 : errno;
}

// A file open without delete sharing, as the C library opens it, cannot be deleted or moved
// while open; compared all the same by its volume and file index.
bool StillNamed(int fd, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION open{}, named{};
    if (!GetFileInformationByHandle(HandleOf(fd), &open)) return true;
    const HANDLE other =
        CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (other == INVALID_HANDLE_VALUE) return false;
    const bool got = GetFileInformationByHandle(other, &named);
    CloseHandle(other);
    return got && open.nNumberOfLinks != 0 &&
           named.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
           named.nFileIndexHigh == open.nFileIndexHigh && named.nFileIndexLow == open.nFileIndexLow;
}

void RemoveFile(const std::string& path) {
    ::_wunlink(Widen(path).c_str());
}

std::filesystem::path FilePath(const std::string& path) {
    return Widen(path);
}
