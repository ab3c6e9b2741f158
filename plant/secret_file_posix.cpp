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

Secret Refused(Message why) {
    return {std::nullopt, std::move(why)};
}

// Reads errno, so it must be called right after the call that failed, before close or another call
// can change it.
Message Unreadable(const std::string& path) {
    return {QT_TRANSLATE_NOOP("Plant", "the password file %1 cannot be read: %2"),
            {path, std::strerror(errno)}};
}

}  // namespace

Secret read_secret_file(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, O_NOCTTY keeps a
    // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
    // programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Refused(Unreadable(path));
    struct stat st {};
    std::string text;
    Message problem;
    // Asked of the open descriptor and not of the path, so the file checked is the one read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        problem = Unreadable(path);
    } else if (!S_ISREG(st.st_mode)) {
        problem = {QT_TRANSLATE_NOOP("Plant", "the password file %1 is not a regular file"),
                   {path}};
    } else if (st.st_uid != ::geteuid()) {
        problem = {QT_TRANSLATE_NOOP("Plant", "the password file %1 belongs to another user"),
                   {path}};
    } else if ((st.st_mode & 077) != 0) {
        // Mode 0640 leaves 040 under the mask 077 and is refused; 0600 leaves 0. The mask 07777
        // takes the file type off for the message.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        problem = {QT_TRANSLATE_NOOP("Plant",
                                     "the password file %1 is readable by others "
                                     "(mode %2): chmod 600 it"),
                   {path, mode}};
    } else {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536)
            text.append(buffer, std::size_t(n));
        if (n < 0) problem = Unreadable(path);
    }
    ::close(fd);
    if (!problem.empty()) return Refused(std::move(problem));
    // Without a line end, find_first_of gives npos and the whole text stays.
    text = text.substr(0, text.find_first_of("\r\n"));
    if (text.empty())
        return Refused(
            {QT_TRANSLATE_NOOP("Plant", "the password file %1 holds no password on its first line"),
             {path}});
    return {text, {}};
}
