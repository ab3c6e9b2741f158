#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A pseudo-terminal whose far side (the master) plays the generator. The port side (the
// slave) is what TComPort opens by its path; the pair keeps one descriptor of it too, to look
// at the tty's settings and queue and to stall its output.
class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& path() const { return path_; }
    int far() const { return far_; }
    int port_side() const { return port_side_; }

    // The generator sends these bytes.
    void Send(std::string_view bytes) const;
    // Waits until the port's input queue holds at least count bytes; false after 5 s.
    bool WaitQueued(std::size_t count) const;
    // What the generator receives: up to count bytes, waiting at most timeout_ms for them.
    std::string Receive(std::size_t count, int timeout_ms = 5000) const;
    // Whether the tty is taken for one opener alone (TIOCEXCL).
    bool Exclusive() const;
    // The generator goes away: the port side is hung up.
    void CloseFar();

  private:
    int far_ = -1;
    int port_side_ = -1;
    std::string path_;
};

// A symbolic link in a temporary folder of its own that names a pseudo-terminal: the name
// stays while the device behind it goes and a new one comes, as with an adapter plugged in
// again. Removed with its folder.
class PtyLink {
  public:
    PtyLink();
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    const std::string& path() const { return path_; }
    // The name now stands for target; it never points nowhere on the way.
    void PointAt(const std::string& target) const;
    // The name stands for nothing, as while an adapter is out. A link left to a pseudo-terminal
    // that has gone would reach whichever one gets its number next.
    void Remove() const;

  private:
    std::string folder_;
    std::string path_;
};

// Runs body in a forked child and returns its exit status (or -1 when it did not exit).
// The child may use async-signal-safe calls only: the test process has threads.
int InChild(const std::function<int()>& body);

// For use in a child: the errno of open(path) for reading and writing, 0 when it opened.
int TryOpen(const char* path);
// For use in a child: the errno of an exclusive non-blocking flock on path, 0 when it got it.
int TryLock(const char* path);
// For use in a child: gives up one capability (CAP_...) for good; 0 or errno.
int DropCapability(int capability);
// For use in a child: gives up CAP_SYS_ADMIN, the capability that passes TIOCEXCL; 0 or errno.
int DropSysAdmin();
// Whether this process may open a tty that another holds with TIOCEXCL.
bool PassesExclusive();

// Another process that holds path until it goes out of scope: with flock, as this program
// does; with TIOCEXCL alone, as a program that takes no lock does; or only open. Its name is
// the test's own unless one is given (at most 15 characters, as the kernel keeps it).
class LockHolder {
  public:
    enum class Hold { lock, exclusive, open };
    explicit LockHolder(const std::string& path, Hold how = Hold::lock,
                        const char* program = nullptr);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool holding() const { return holding_; }
    int pid() const { return pid_; }

  private:
    int pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};
