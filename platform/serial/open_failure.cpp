#include "platform/serial/open_failure.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/lock_holder.h"

namespace fs = std::filesystem;

namespace {

std::string HolderText(const PortHolder& holder) {
    std::string text = "in use by ";
    text += holder.program.empty() ? "another program" : holder.program;
    text += " (PID " + std::to_string(holder.pid);
    if (!holder.lock_file.empty()) text += ", lock file " + holder.lock_file;
    return text + ")";
}

std::string PermissionText(const OpenFailure& failure) {
    std::string text = "permission denied";
    // Mode 000 lets nobody in, whatever their groups.
    if (failure.no_mode)
        return text + "; " + failure.device +
               " has mode 000, so no group helps: a udev rule or a chmod left it so (sudo chmod "
               "660 " + failure.device + ", and mend the rule)";
    // Membership of root's group is no advice to give: access there is for the administrator.
    if (!failure.group.empty() && failure.group != "root")
        text += "; join the group '" + failure.group + "' that owns " + failure.device +
                " (sudo usermod -aG " + failure.group + " $USER, then log in again)";
    return text;
}

bool Alive(long pid) {
    return pid > 0 && pid <= INT_MAX && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The leading decimal number of a text after white space, as HDB lock files hold a PID; 0 for
// anything else.
long LeadingNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    return (end == begin || errno != 0) ? 0 : value;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the process has a descriptor open on the character device rdev.
bool HasOpen(const fs::path& process, dev_t rdev) {
    std::error_code error;
    for (fs::directory_iterator it(process / "fd", error), end; !error && it != end;
         it.increment(error)) {
        struct stat st {};
        if (::stat(it->path().c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == rdev)
            return true;
    }
    return false;
}

// A process with the device open: other programs first, this one when no other has it.
long OpeningProcess(dev_t rdev) {
    const long self = getpid();
    bool self_has_it = false;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = LeadingNumber(name);
        if (!HasOpen(it->path(), rdev)) continue;
        if (pid != self) return pid;
        self_has_it = true;
    }
    return self_has_it ? self : 0;
}

}  // namespace

std::string OpenFailureReason(const OpenFailure& failure) {
    switch (failure.problem) {
        case OpenProblem::missing:
            return "no such device";
        case OpenProblem::not_serial:
            return "is not a serial device";
        case OpenProblem::own_terminal:
            return "is the terminal this program runs in, not a serial line";
        case OpenProblem::not_a_line:
            return "is " + failure.step + ", not a serial line";
        case OpenProblem::permission:
            return PermissionText(failure);
        case OpenProblem::busy:
            return failure.holder ? HolderText(*failure.holder) : "in use by another program";
        case OpenProblem::other:
            break;
    }
    const std::string why = std::strerror(failure.code);
    return failure.step.empty() ? why : failure.step + " failed: " + why;
}

OpenFailure DescribeOpenFailure(OpenProblem problem, int code, const std::string& device,
                                const std::string& step) {
    OpenFailure failure{problem, code, device, {}, std::nullopt, step};
    if (problem == OpenProblem::permission) {
        struct stat st {};
        const bool seen = ::stat(device.c_str(), &st) == 0;
        failure.no_mode = seen && (st.st_mode & 0777) == 0;
        // Joining a group helps only where the mode lets that group read and write.
        if (seen && (st.st_mode & 060) == 060) failure.group = DeviceGroup(device);
    }
    if (problem == OpenProblem::busy) failure.holder = FindPortHolder(device);
    return failure;
}

std::string DeviceGroup(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) return {};
    std::string buffer(16384, '\0');
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->gr_name;
}

std::vector<std::string> DefaultLockFolders() {
    // /var/lock is a link to /run/lock on current systems: each folder is looked at once.
    std::vector<std::string> folders;
    for (const char* folder : {"/run/lock", "/var/lock"}) {
        std::error_code error;
        const fs::path real = fs::canonical(folder, error);
        if (error) continue;
        bool known = false;
        for (const auto& f : folders)
            known = known || fs::equivalent(f, real, error);
        if (!known) folders.push_back(real.string());
    }
    return folders;
}

std::optional<PortHolder> LockFileHolder(const std::string& device,
                                         const std::vector<std::string>& folders) {
    // Lock files are named after the device itself, so a link such as /dev/serial/by-id/...
    // is followed to it first.
    std::error_code error;
    fs::path real = fs::canonical(device, error);
    if (error) real = device;
    const std::string name = "LCK.." + real.filename().string();
    for (const auto& folder : folders) {
        const fs::path lock = fs::path(folder) / name;
        const long pid = LeadingNumber(Contents(lock));
        // This program leaves no lock files: one naming it is stale, left by an earlier
        // program that had the same PID.
        if (Alive(pid) && pid != getpid()) return PortHolder{pid, ProgramName(pid), lock.string()};
    }
    return std::nullopt;
}

std::optional<PortHolder> FindPortHolder(const std::string& device) {
    if (auto holder = LockFileHolder(device, DefaultLockFolders())) return holder;
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return std::nullopt;
    long pid = LockingProcess(st.st_dev, st.st_ino);
    if (pid == 0) pid = OpeningProcess(st.st_rdev);
    if (pid == 0) return std::nullopt;
    return PortHolder{pid, ProgramName(pid), {}};
}
