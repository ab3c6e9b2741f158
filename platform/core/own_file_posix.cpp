/*
 * Reads and replaces a small file by name, accepting a regular file or an absent one. Reading
 * checks the type on the open descriptor, so the file checked is the file read. Writing checks the
 * name first, fills a temporary file in the same folder and renames it over the old one. Both
 * paths word their refusals with the same helpers and hand them back through problem.
 */
#include "platform/core/own_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/file_kind.h"

namespace fs = std::filesystem;

namespace {

fs::file_type TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return fs::file_type::regular;
    if (S_ISDIR(mode)) return fs::file_type::directory;
    if (S_ISFIFO(mode)) return fs::file_type::fifo;
    if (S_ISCHR(mode)) return fs::file_type::character;
    if (S_ISBLK(mode)) return fs::file_type::block;
    if (S_ISSOCK(mode)) return fs::file_type::socket;
    if (S_ISLNK(mode)) return fs::file_type::symlink;
    return fs::file_type::unknown;
}

// Why a file of this mode is not one to read or replace; empty for a regular file.
std::string KindProblem(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISLNK(mode)) return "is a link, not a file";
    return "is " + FileKindName(TypeOf(mode)).English() + ", not a file";
}

std::string SystemProblem(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t limit,
                                       std::string& problem) {
    // O_NONBLOCK: a named pipe or a device put in the file's place cannot hold the open, and
    // fstat then refuses it before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since the lstat below may change errno.
        const int error = errno;
        if (error == ENOENT) return std::string();
        struct stat st {};
        // With O_NOFOLLOW a link as the last part of the path gives ELOOP. A loop among the
        // folders gives it too, but there lstat fails as well and the system's words are used.
        if (error == ELOOP && ::lstat(path.c_str(), &st) == 0) {
            problem = KindProblem(st.st_mode);
        } else {
            problem = SystemProblem("cannot be read", error);
        }
        return std::nullopt;
    }
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = SystemProblem("cannot be read", errno);
    } else if (problem = KindProblem(st.st_mode); problem.empty()) {
        if (std::size_t(st.st_size) > limit) {
            problem = "is larger than " + std::to_string(limit) + " bytes, more than this program writes";
        } else {
            // One byte of room beyond the limit shows growth since fstat: with a limit of 100,
            // getting 101 bytes means the file is too large.
            text.resize(limit + 1);
            std::size_t got = 0;
            for (ssize_t n; got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    problem = SystemProblem("cannot be read", errno);
                    break;
                }
                got += std::size_t(n);
            }
            text.resize(got);
            // It grew while it was read.
            if (problem.empty() && got > limit)
                problem = "is larger than " + std::to_string(limit) + " bytes, more than this program writes";
        }
    }
    ::close(fd);
    // KindProblem has overwritten problem on the way here unless fstat failed and set it, so a
    // text left from an earlier call does not count.
    if (!problem.empty()) return std::nullopt;
    return text;
}

bool WriteOwnFile(const std::string& path, const std::string& text, std::string& problem) {
    struct stat st {};
    mode_t mode = 0644;
    if (::lstat(path.c_str(), &st) == 0) {
        problem = KindProblem(st.st_mode);
        if (!problem.empty()) return false;
        // A replaced file keeps its permission bits; 0644 is for a new one.
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        problem = SystemProblem("cannot be written", errno);
        return false;
    }
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder made.
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) {
        problem = "cannot be written: " + error.message();
        return false;
    }
    // The new file is made by this program alone (O_EXCL in mkstemp), and the rename replaces
    // the name itself: whatever came under the name meanwhile, a link's target is never touched.
    std::string fresh = path + ".XXXXXX";
    // The X's are replaced in place, so fresh then holds the real name for the rename and the
    // unlink.
    const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = SystemProblem("cannot be written", errno);
        return false;
    }
    std::size_t done = 0;
    int failure = 0;
    while (done < text.size() && failure == 0) {
        // A short write moves done forward and the loop sends the rest; an interrupted one is
        // tried again.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) done += std::size_t(n);
        else if (n < 0 && errno != EINTR) failure = errno;
    }
    if (::fchmod(fd, mode) != 0 && failure == 0) failure = errno;
    // Closed even after a failure, with the first error kept. Close can itself report a failed
    // write, so it comes before the rename, and the old file stays whole unless every step
    // succeeded.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(fresh.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(fresh.c_str());
        problem = SystemProblem("cannot be written", failure);
        return false;
    }
    return true;
}
