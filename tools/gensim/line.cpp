/*
 * Opens a pseudo-terminal or a serial device with the same raw settings and hands it over as a
 * Line, whose destructor closes what it holds. A Link then gives the line's path a second name and
 * takes that name away again at the end. Where cleanup comes before the throw, errno is kept aside
 * and put back, because fail reads it to build the exception.
 */
#include "line.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace gensim {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// 19200 baud, 8 data bits, no parity, one stop bit, no flow control, no translation, and
// reads that never wait.
termios raw_line() {
    termios t{};
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    // CLOCAL makes the line ignore the modem control lines, and HUPCL off keeps a close from
    // dropping them.
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    return t;
}

}  // namespace

Line Line::open_pty() {
    int master = -1, slave = -1;
    termios t = raw_line();
    if (::openpty(&master, &slave, nullptr, &t, nullptr) < 0) fail("openpty");
    char name[128];
    if (::ttyname_r(slave, name, sizeof name) != 0) {
        int saved = errno;
        ::close(master);
        ::close(slave);
        errno = saved;
        fail("ttyname");
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return Line(master, slave, name);
}

Line Line::open_device(const std::string& path) {
    // O_NONBLOCK also keeps open from waiting for a carrier, since CLOCAL may not be set yet;
    // O_NOCTTY keeps the device from becoming our controlling terminal.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail("open " + path);
    termios t = raw_line();
    if (!::isatty(fd) || ::tcsetattr(fd, TCSANOW, &t) < 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        fail("set up " + path);
    }
    ::tcflush(fd, TCIOFLUSH);
    return Line(fd, -1, path);
}

// The -1 left behind tells the other object's destructor to close nothing.
Line::Line(Line&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      hold_fd_(std::exchange(other.hold_fd_, -1)),
      path_(std::move(other.path_)) {}

Line::~Line() {
    if (hold_fd_ >= 0) ::close(hold_fd_);
    if (fd_ >= 0) ::close(fd_);
}

Link::Link(std::string path, std::string target)
    : path_(std::move(path)), target_(std::move(target)) {
    struct stat st;
    // lstat looks at the link itself, so a link whose target is gone still counts as one and may
    // be replaced.
    if (::lstat(path_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        errno = EEXIST;
        fail("--link " + path_ + " exists and is no symbolic link");
    }
    // Made beside it and renamed over it, so the name never points nowhere.
    std::string temporary = path_ + ".new." + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(target_.c_str(), temporary.c_str()) < 0) fail("symlink " + temporary);
    if (::rename(temporary.c_str(), path_.c_str()) < 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        fail("rename to " + path_);
    }
}

Link::~Link() {
    char buffer[4096];
    ssize_t n = ::readlink(path_.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating zero, so n gives the length. A link that by now points
    // elsewhere is left in place.
    if (n >= 0 && std::string(buffer, static_cast<size_t>(n)) == target_) ::unlink(path_.c_str());
}

}  // namespace gensim
