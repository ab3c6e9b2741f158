/*
 * Examines a serial device through its node, sysfs, the process list and udev's files, and tells
 * in words what stands between the user and a working link. DiagnoseLink runs the whole series and
 * returns passed and failed checks in one list, while FailingChecks runs only the probes whose
 * check names the caller asks for and keeps the failures. Both share the same helpers, and
 * LinkReport turns such a list into text. The folders come from SystemRoots, so the probes can be
 * pointed at another tree. Nothing is opened on the line itself here and no state is kept between
 * calls.
 */
#include "platform/serial/link_doctor.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/shown_text.h"
#include "platform/serial/no_line.h"
#include "platform/serial/open_failure.h"

namespace fs = std::filesystem;

namespace {

// The latency an FTDI chip may hold received bytes for before the reply counts as late: the
// panel's own allowance for a USB adapter.
constexpr long kMostLatencyMs = 16;

// A file that is missing or can't be read gives an empty string, not an error; callers take that
// as "no value". A process that ends while the scan is under way therefore simply fails to match.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Falls back to the number when the group database has no entry for it, as for a gid left by a
// deleted group. The name is copied into the string at once, because getgrgid may reuse its
// storage on the next call.
std::string GroupName(gid_t gid) {
    const group* entry = getgrgid(gid);
    return entry ? entry->gr_name : std::to_string(gid);
}

std::string UserName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry ? entry->pw_name : std::to_string(uid);
}

// Keeps the nine permission bits only, so the file type and the set-id bits drop out: a character
// device with st_mode 020660 gives "660". Three digits and the terminating null fit the buffer
// with room to spare.
std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", unsigned(mode & 0777));
    return text;
}

// The device's name in sysfs (ttyUSB0), from the node's real path.
std::string KernelName(const std::string& device) {
    // Links are followed, so a /dev/serial/by-id name ends at its ttyUSB node. When the path can't
    // be resolved, its own last component serves instead, which lets the sysfs lookups go on and
    // find nothing.
    std::error_code error;
    const fs::path real = fs::canonical(device, error);
    return (error ? fs::path(device) : real).filename().string();
}

// The order of the cases matters: each later one relies on the earlier ones having been ruled out.
LinkCheck Access(const std::string& device, const struct stat& st) {
    // Owner, group and mode as ls shows them: user:group mode 660.
    const std::string user = UserName(st.st_uid), group = GroupName(st.st_gid),
                      mode = Octal(st.st_mode);
    // Comes before access(), which grants root reading and writing even at mode 000 and would
    // report such a node as fine.
    if ((st.st_mode & 0777) == 0)
        return {"access",
                false,
                {QT_TRANSLATE_NOOP("Errors",
                                   "%1:%2 mode %3: nobody may open it, whatever their groups; a "
                                   "udev rule or a chmod left it so (sudo chmod 660 %4 for now, "
                                   "and mend the rule)"),
                 {user, group, mode, device}}};
    if (access(device.c_str(), R_OK | W_OK) == 0)
        return {"access",
                true,
                {QT_TRANSLATE_NOOP("Errors", "%1:%2 mode %3: this user may open it"),
                 {user, group, mode}}};
    // Joining helps only if the group has both the read and the write bit. With root:dialout, 660
    // gives 0660 & 060 == 060 and lands here; 600 or 640 goes on to the last case. The group root
    // is left out, so nobody is told to join it.
    if ((st.st_mode & 060) == 060 && group != "root")
        return {"access",
                false,
                {QT_TRANSLATE_NOOP("Errors",
                                   "%1:%2 mode %3: join the group '%2' (sudo usermod -aG %2 $USER, "
                                   "then log in again)"),
                 {user, group, mode}}};
    return {"access",
            false,
            {QT_TRANSLATE_NOOP("Errors",
                               "%1:%2 mode %3: only %1 may open it; a udev rule giving it to a "
                               "group (GROUP=\"dialout\", MODE=\"0660\") lets others in"),
             {user, group, mode}}};
}

// brltty, the braille display daemon, takes CH340, CP210x and FT232R adapters for itself: the
// port appears and vanishes again.
std::vector<LinkCheck> Brltty(const SystemRoots& roots) {
    // Passing an error code keeps the walk from throwing: a folder that can't be read ends the
    // loop, and the search goes on to the rule files.
    std::error_code error;
    for (fs::directory_iterator it(roots.proc, error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // Processes are the folders with all-digit names; "self", "sys" and the like are skipped.
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (FirstLine(it->path() / "comm") == "brltty")
            return {{"brltty",
                     false,
                     {QT_TRANSLATE_NOOP("Errors",
                                        "the braille daemon brltty (PID %1) claims USB serial "
                                        "adapters (CH340, CP210x, FT232R), so the port vanishes "
                                        "after it appears: sudo apt remove brltty, or keep it off "
                                        "the adapters with sudo systemctl mask "
                                        "brltty-udev.service"),
                      {pid}}}};
    }
    // Reached only when no running daemon was found. An installed rule is enough to fail the
    // check, since udev can act on it when an adapter is plugged in.
    for (const char* rules : {"/usr/lib/udev/rules.d/85-brltty.rules", "/lib/udev/rules.d/85-brltty.rules"})
        if (fs::exists(roots.root + rules, error))
            return {{"brltty",
                     false,
                     {QT_TRANSLATE_NOOP("Errors",
                                        "brltty is installed with its udev rule %1, which hands "
                                        "USB serial adapters to the braille daemon: sudo apt "
                                        "remove brltty"),
                      {rules}}}};
    return {
        {"brltty", true, QT_TRANSLATE_NOOP("Errors", "no braille daemon claims serial adapters")}};
}

// The USB device above the tty in sysfs: the first folder upwards with an idVendor.
fs::path UsbDevice(const SystemRoots& roots, const std::string& name) {
    std::error_code error;
    // The "device" entry is a symbolic link, so it must be resolved first: parent_path() only cuts
    // the text of a path, and on the unresolved one it would climb through class/tty instead of
    // the USB tree.
    fs::path at = fs::canonical(fs::path(roots.sys) / "class/tty" / name / "device", error);
    if (error) return {};
    // A ttyUSB0 typically sits in an interface folder such as 1-2:1.0, whose parent 1-2 is the
    // device with idVendor. The nearest match wins, so a hub further up is not taken for the
    // adapter.
    for (; !at.empty() && at != at.root_path(); at = at.parent_path())
        if (fs::exists(at / "idVendor", error)) return at;
    return {};
}

std::vector<LinkCheck> Usb(const SystemRoots& roots, const std::string& device,
                           const std::string& name) {
    std::vector<LinkCheck> checks;
    // This attribute is there for FTDI adapters; for others no latency check is added at all,
    // neither passed nor failed.
    const fs::path latency = fs::path(roots.sys) / "bus/usb-serial/devices" / name / "latency_timer";
    std::error_code error;
    if (fs::exists(latency, error)) {
        const long ms = std::atol(FirstLine(latency).c_str());
        // The limit itself still passes: 16 ms is ok, 17 ms fails.
        if (ms > kMostLatencyMs)
            checks.push_back(
                {"latency",
                 false,
                 {QT_TRANSLATE_NOOP("Errors",
                                    "the FTDI chip holds received bytes for %1 ms, so whole "
                                    "replies come late and are taken a tick later or missed; "
                                    "lower it now with echo 1 | sudo tee %2, and for good with a "
                                    "udev rule in /etc/udev/rules.d/99-ftdi-latency.rules: "
                                    "ACTION==\"add\", SUBSYSTEM==\"usb-serial\", "
                                    "DRIVER==\"ftdi_sio\", ATTR{latency_timer}=\"1\""),
                  {std::to_string(ms), latency.string()}}});
        else
            checks.push_back(
                {"latency",
                 true,
                 {QT_TRANSLATE_NOOP("Errors", "FTDI latency timer %1 ms"), {std::to_string(ms)}}});
    }
    const fs::path usb = UsbDevice(roots, name);
    // A port that isn't on USB, such as a built-in UART, gets no serial number check.
    if (usb.empty()) return checks;
    if (!FirstLine(usb / "serial").empty()) {
        checks.push_back({"serial number",
                          true,
                          {QT_TRANSLATE_NOOP("Errors",
                                             "the adapter has serial number %1: its "
                                             "/dev/serial/by-id name stays the same wherever it "
                                             "is plugged"),
                           {FirstLine(usb / "serial")}}});
        return checks;
    }
    // Compared by device and inode: the library's equivalent() declines device nodes.
    std::string by_path;
    struct stat node {};
    // stat() follows links on both sides, so each by-path link is compared by the node it leads
    // to. If the device itself can't be examined, the loop never starts and the general wording
    // below is used.
    const bool named = ::stat(device.c_str(), &node) == 0;
    for (fs::directory_iterator it(fs::path(roots.dev) / "serial/by-path", error), end;
         named && !error && it != end; it.increment(error)) {
        struct stat link {};
        if (::stat(it->path().c_str(), &link) == 0 && link.st_dev == node.st_dev &&
            link.st_ino == node.st_ino)
            by_path = it->path().string();
    }
    const MessageArg socket =
        by_path.empty()
            ? MessageArg(Message(QT_TRANSLATE_NOOP("Errors", "a link under /dev/serial/by-path")))
            : MessageArg(by_path);
    checks.push_back({"serial number",
                      false,
                      {QT_TRANSLATE_NOOP("Errors",
                                         "the adapter has no serial number (a CH340 has none), so "
                                         "it has no /dev/serial/by-id name and its ttyUSB number "
                                         "can change; name it by the USB socket instead: %1"),
                       {socket}}});
    return checks;
}

}  // namespace

std::vector<LinkCheck> DiagnoseLink(const std::string& given, const SystemRoots& roots) {
    const std::string device = given.find('/') == std::string::npos ? roots.dev + "/" + given : given;
    std::vector<LinkCheck> checks;
    // Starts zeroed, so after a failed stat() it doesn't count as a character device and the
    // search for a holder is skipped.
    struct stat st {};
    const std::string name = KernelName(device);
    // A missing or wrong node doesn't end the diagnosis: the braille check below may be the very
    // reason why the port is gone.
    if (::stat(device.c_str(), &st) != 0) {
        checks.push_back({"device",
                          false,
                          {QT_TRANSLATE_NOOP("Errors", "%1 is not there"), {shown_text(device)}}});
    } else if (!S_ISCHR(st.st_mode)) {
        checks.push_back({"device",
                          false,
                          {QT_TRANSLATE_NOOP("Errors", "%1 is no device"), {shown_text(device)}}});
    } else if (const char* kind = NoLineKind(st.st_rdev)) {
        checks.push_back({"device",
                          false,
                          {QT_TRANSLATE_NOOP("Errors", "%1 is %2, not a serial line"),
                           {shown_text(device), Message(kind)}}});
        // The one early end: for a device known to be no serial line, the holder, braille and USB
        // checks would say nothing useful.
        return checks;
    } else {
        checks.push_back({"device",
                          true,
                          {QT_TRANSLATE_NOOP("Errors", "%1 is a character device (%2)"),
                           {shown_text(device), name}}});
        checks.push_back(Access(shown_text(device), st));
    }
    // Who holds it, as the open's own failure tells; only on the system's real /proc.
    if (roots.proc == SystemRoots{}.proc && S_ISCHR(st.st_mode)) {
        if (const auto holder = FindPortHolder(device))
            checks.push_back({"in use", false,
                              OpenFailureReason({OpenProblem::busy, 0, device, {}, holder, {}})});
        else
            checks.push_back(
                {"in use", true, QT_TRANSLATE_NOOP("Errors", "no other program holds it")});
    }
    for (auto& check : Brltty(roots))
        checks.push_back(std::move(check));
    for (auto& check : Usb(roots, device, name))
        checks.push_back(std::move(check));
    return checks;
}

std::vector<LinkCheck> FailingChecks(const std::string& device, const std::vector<std::string>& names,
                                     const SystemRoots& roots) {
    // Filters twice: first to choose which probes to run, then on their results, because Usb can
    // return both of its checks when only one was asked for. Names other than the three tested
    // here yield nothing. Results follow the order of the probes, not that of the names.
    auto named = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<LinkCheck> looked;
    if (named("brltty")) looked = Brltty(roots);
    if (named("latency") || named("serial number"))
        for (auto& check : Usb(roots, device, KernelName(device)))
            looked.push_back(std::move(check));
    std::vector<LinkCheck> failing;
    for (auto& check : looked)
        if (!check.ok && named(check.name)) failing.push_back(std::move(check));
    return failing;
}

// One line per check, in English, with both marks padded to six characters so that the names line
// up. An empty list gives an empty text.
std::string LinkReport(const std::vector<LinkCheck>& checks) {
    std::string text;
    for (const LinkCheck& check : checks)
        text += std::string(check.ok ? "ok    " : "FAIL  ") + check.name + ": " +
                check.said.English() + "\n";
    return text;
}
