#pragma once
// The line the simulator serves: a new pseudo-terminal, or an existing serial device, and the
// optional symbolic link that gives it a stable name. Failures throw std::system_error.

#include <string>

namespace gensim {

class Line {
  public:
    // A new pseudo-terminal, raw at 19200 baud. The far end (the slave) is what the panel opens.
    static Line open_pty();
    // An existing serial device, set to 19200 8N1 raw.
    static Line open_device(const std::string& path);

    Line(Line&& other) noexcept;
    Line& operator=(Line&&) = delete;
    ~Line();

    int fd() const { return fd_; }
    // The path for the panel's port box.
    const std::string& path() const { return path_; }

  private:
    Line(int fd, int hold_fd, std::string path) : fd_(fd), hold_fd_(hold_fd), path_(path) {}
    int fd_;
    // On a pty, our own descriptor on the slave keeps the master from hanging up while the
    // panel has the port closed, so a reconnect finds the line as it was.
    int hold_fd_;
    std::string path_;
};

// A symbolic link at path to target. An existing symbolic link there is replaced; any other
// file is refused. The link is removed on destruction if it still points at target.
class Link {
  public:
    Link(std::string path, std::string target);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

  private:
    std::string path_;
    std::string target_;
};

}  // namespace gensim
