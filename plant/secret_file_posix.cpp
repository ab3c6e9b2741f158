// The password file on POSIX: a regular file of the user's own, with no permission for the
// group or others.
#include "plant/mqtt_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Secret Refused(const std::string& path, const std::string& why) {
    return {std::nullopt, "the password file " + path + " " + why};
}

}  // namespace

Secret read_secret_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Refused(path, std::string("cannot be read: ") + std::strerror(errno));
    struct stat st {};
    std::string text;
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        problem = "belongs to another user";
    } else if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        problem = std::string("is readable by others (mode ") + mode + "): chmod 600 it";
    } else {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536)
            text.append(buffer, std::size_t(n));
        if (n < 0) problem = std::string("cannot be read: ") + std::strerror(errno);
    }
    ::close(fd);
    if (!problem.empty()) return Refused(path, problem);
    text = text.substr(0, text.find_first_of("\r\n"));
    if (text.empty()) return Refused(path, "holds no password on its first line");
    return {text, {}};
}
