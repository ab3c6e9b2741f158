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
#include "platform/serial/port_failure.h"

namespace fs = std::filesystem;

namespace {

Message HolderText(const PortHolder& holder) {
    const MessageArg program =
        holder.program.empty() ? MessageArg(Message(QT_TRANSLATE_NOOP("Errors", "another program")))
                               : MessageArg(holder.program);
    const std::string pid = std::to_string(holder.pid);
    if (holder.lock_file.empty())
        return {QT_TRANSLATE_NOOP("Errors", "in use by %1 (PID %2)"), {program, pid}};
    return {QT_TRANSLATE_NOOP("Errors", "in use by %1 (PID %2, lock file %3)"),
            {program, pid, holder.lock_file}};
}

Message PermissionText(const OpenFailure& failure) {
    // Mode 000 lets nobody in, whatever their groups.
    if (failure.no_mode)
        return {QT_TRANSLATE_NOOP("Errors",
                                  "permission denied; %1 has mode 000, so no group helps: a udev "
                                  "rule or a chmod left it so (sudo chmod 660 %1, and mend the "
                                  "rule)"),
                {failure.device}};
    // Membership of root's group is no advice to give: access there is for the administrator.
    if (!failure.group.empty() && failure.group != "root")
        return {QT_TRANSLATE_NOOP("Errors",
                                  "permission denied; join the group '%1' that owns %2 (sudo "
                                  "usermod -aG %1 $USER, then log in again)"),
                {failure.group, failure.device}};
    return QT_TRANSLATE_NOOP("Errors", "permission denied");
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

Message OpenFailureReason(const OpenFailure& failure) {
    switch (failure.problem) {
        case OpenProblem::missing:
            return QT_TRANSLATE_NOOP("Errors", "no such device");
        case OpenProblem::not_serial:
            return QT_TRANSLATE_NOOP("Errors", "is not a serial device");
        case OpenProblem::own_terminal:
            return QT_TRANSLATE_NOOP("Errors",
                                     "is the terminal this program runs in, not a serial line");
        case OpenProblem::not_a_line:
            return {QT_TRANSLATE_NOOP("Errors", "is %1, not a serial line"),
                    {Message(failure.step)}};
        case OpenProblem::permission:
            return PermissionText(failure);
        case OpenProblem::busy:
            return failure.holder
                       ? HolderText(*failure.holder)
                       : Message(QT_TRANSLATE_NOOP("Errors", "in use by another program"));
        case OpenProblem::other:
            break;
    }
    return StepFailure(failure.step, std::strerror(failure.code));
}

OpenFailure DescribeOpenFailure(OpenProblem problem, int code, const std::string& device,
                                const char* step) {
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
