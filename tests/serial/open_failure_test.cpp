// Why an open failed, in words an operator can act on: the reasons built from what the system
// tells, and the real refusals that carry them.
#include <gtest/gtest.h>

#include <grp.h>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/com_port.h"
#include "platform/serial/open_failure.h"
#include "platform/serial/own_terminal.h"
#include "tests/support/pty_pair.h"

namespace fs = std::filesystem;

namespace {

// Checks first the functions that work out a refusal's reason, on values and files made up here,
// then real refusals by TComPort on pseudo-terminals. OpenMessage turns an open into one string,
// the error's text or "opened", so whole messages can be compared. Where a message must name
// another program, LockHolder supplies a process with a PID to compare with. Steps that would
// change the test program for good, such as dropping capabilities or starting a session, run in
// InChild and answer with a number, because a failed expectation in a child would not count here.
std::string ProgramName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The message of the EComPort that opening name throws; "opened" when it opens.
std::string OpenMessage(const std::string& name, int* code = nullptr) {
    TComPort port;
    port.SetPort(name);
    try {
        port.Open();
    } catch (const EComPort& e) {
        // Written on failure alone; after "opened" the caller's variable keeps its value.
        if (code) *code = e.Code();
        if (port.Connected()) return "connected after a failed open";
        return e.what();
    }
    return "opened";
}

// Shorthand for the table below. It does not set no_mode, so the one case about mode 000 does that
// afterwards.
OpenFailure F(OpenProblem problem, int code, std::string device, std::string group = {},
              std::optional<PortHolder> holder = std::nullopt, const char* step = "") {
    return {problem, code, std::move(device), std::move(group), std::move(holder), step};
}

TEST(OpenFailureReason, SaysWhatTheSystemTold) {
    struct Case {
        OpenFailure failure;
        std::string reason;
    };
    const PortHolder minicom{812, "minicom", "/run/lock/LCK..ttyS0"};
    // The advice to join a group comes for EACCES and EPERM alike, but not when the group is root
    // or unknown. A busy device is described by as much as is known, from program, PID and lock
    // file down to "another program". A failed step is put before the system's text, which stands
    // alone when no step is named.
    const std::vector<Case> cases = {
        {F(OpenProblem::missing, ENOENT, "/dev/ttyUSB0"), "no such device"},
        {F(OpenProblem::not_serial, ENOTTY, "/home/op/notes.txt"), "is not a serial device"},
        {F(OpenProblem::own_terminal, EBUSY, "/dev/tty"),
         "is the terminal this program runs in, not a serial line"},
        {F(OpenProblem::permission, EACCES, "/dev/ttyS0", "dialout"),
         "permission denied; join the group 'dialout' that owns /dev/ttyS0 (sudo usermod -aG "
         "dialout $USER, then log in again)"},
        {F(OpenProblem::permission, EPERM, "/dev/ttyACM0", "uucp"),
         "permission denied; join the group 'uucp' that owns /dev/ttyACM0 (sudo usermod -aG uucp "
         "$USER, then log in again)"},
        {F(OpenProblem::permission, EACCES, "/dev/ttyS0", "root"), "permission denied"},
        {[] {
             auto f = F(OpenProblem::permission, EACCES, "/dev/ttyUSB0", "dialout");
             // The group dialout would otherwise bring the advice to join it; the flag has to win
             // over that.
             f.no_mode = true;
             return f;
         }(),
         "permission denied; /dev/ttyUSB0 has mode 000, so no group helps: a udev rule or a chmod "
         "left it so (sudo chmod 660 /dev/ttyUSB0, and mend the rule)"},
        {F(OpenProblem::permission, EACCES, "/dev/ttyS0", ""), "permission denied"},
        {F(OpenProblem::busy, EBUSY, "/dev/ttyS0", "", minicom),
         "in use by minicom (PID 812, lock file /run/lock/LCK..ttyS0)"},
        {F(OpenProblem::busy, EWOULDBLOCK, "/dev/ttyS0", "", PortHolder{4711, "picocom", ""}),
         "in use by picocom (PID 4711)"},
        {F(OpenProblem::busy, EBUSY, "/dev/ttyS0", "", PortHolder{4711, "", ""}),
         "in use by another program (PID 4711)"},
        {F(OpenProblem::busy, EBUSY, "/dev/ttyS0"), "in use by another program"},
        {F(OpenProblem::other, EINVAL, "/dev/ttyS0", "", std::nullopt, "setting the line"),
         "setting the line failed: Invalid argument"},
        {F(OpenProblem::other, EIO, "/dev/ttyS4"), "Input/output error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenFailureReason(c.failure).English(), c.reason);
}

TEST(ControllingTerminal, ReadsTtyNrFromTheStatLine) {
    struct Case {
        std::string stat;
        std::optional<dev_t> terminal;
    };
    // The terminal is the fifth field after the name. 34816 is 136 * 256 and 1025 is 4 * 256 + 1.
    // For minor 300 the low eight bits, 44, stay at the bottom and the rest moves up to bit 20:
    // 1048576 + 34816 + 44 = 1083436. A 0 means no terminal, and a line cut short or garbled gives
    // none either.
    const std::vector<Case> cases = {
        {"4242 (bash) S 4241 4242 4242 34816 4300 4194560 1 0", makedev(136, 0)},
        // The name may hold blanks and parentheses: the fields follow the last ')'.
        {"77 (odd) name (x)) R 1 77 77 1025 77 0", makedev(4, 1)},
        // Minor numbers above 255 keep their high bits apart from the major number.
        {"90 (quorvane) S 1 90 90 1083436 90 0", makedev(136, 300)},
        {"91 (daemon) S 1 91 91 0 -1 0", std::nullopt},
        {"92 (cut short) S 1 91", std::nullopt},
        {"93 (garbled) S 1 91 91 tty 0", std::nullopt},
        {"no parenthesis at all", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControllingTerminal(c.stat), c.terminal) << c.stat;
}

// Gives each test a lock folder of its own, so that lock files can be written without touching the
// system's.
class LockFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name has to be a writable array.
        char name[] = "/tmp/quorvane-lock-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    void Lock(const std::string& device_name, const std::string& contents) const {
        std::ofstream(folder / ("LCK.." + device_name)) << contents;
    }
    std::optional<PortHolder> Holder(const std::string& device) const {
        // The folder that does not exist comes first: it must be passed over, not end the search.
        return LockFileHolder(device, {"/nonexistent-lock-folder", folder.string()});
    }

    fs::path folder;
};

TEST_F(LockFolder, ALiveProgramNamedByALockFileHoldsTheDevice) {
    PtyPair pty;
    LockHolder minicom(pty.path(), LockHolder::Hold::open, "minicom");
    ASSERT_TRUE(minicom.holding());
    const std::string device = fs::path(pty.path()).filename().string();
    // The usual form: the PID in ten columns and a new line.
    Lock(device, std::string(10 - std::to_string(minicom.pid()).size(), ' ') +
                     std::to_string(minicom.pid()) + "\n");

    const auto holder = Holder(pty.path());
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, minicom.pid());
    EXPECT_EQ(holder->program, "minicom");
    EXPECT_EQ(holder->lock_file, (folder / ("LCK.." + device)).string());

    // A link to the device is known by the device's own name.
    const fs::path link = folder / "by-id-link";
    // No lock file carries the link's name, so the holder is found only if the link is followed to
    // the device.
    fs::create_symlink(pty.path(), link);
    ASSERT_TRUE(Holder(link.string()).has_value());
    EXPECT_EQ(Holder(link.string())->pid, minicom.pid());
}

TEST_F(LockFolder, StaleOrGarbledLockFilesNameNobody) {
    std::ifstream pid_max_file("/proc/sys/kernel/pid_max");
    long pid_max = 0;
    ASSERT_TRUE(pid_max_file >> pid_max);
    // 0 and -1 read as numbers but name no single process; to kill() they would mean a whole group
    // or nearly every process, so neither may count as a live holder.
    const std::vector<std::string> contents = {
        std::to_string(pid_max + 1) + "\n",  // no such process
        std::to_string(getpid()) + "\n",     // this program leaves none: an earlier one did
        "garbage\n",
        "",
        "0\n",
        "-1\n",
    };
    for (const std::string& text : contents) {
        Lock("ttyS0", text);
        EXPECT_FALSE(Holder("/dev/ttyS0").has_value()) << text;
    }
    fs::remove(folder / "LCK..ttyS0");
    EXPECT_FALSE(Holder("/dev/ttyS0").has_value()) << "no lock file";
}

TEST(OpenRefused, NamesTheProgramThatHoldsTheDevice) {
    struct Case {
        const char* what;
        std::optional<LockHolder::Hold> hold;  // none: another port object of this program
        const char* program;
    };
    const std::vector<Case> cases = {
        {"another port object of this program", std::nullopt, nullptr},
        {"a program that locks it", LockHolder::Hold::lock, "minicom"},
        {"a program that takes it with TIOCEXCL alone", LockHolder::Hold::exclusive, "picocom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyPair pty;
        // Optionals let a round make just the holder it needs and release it by reset before the
        // last open.
        std::optional<TComPort> ours;
        std::optional<LockHolder> theirs;
        std::string holder;
        if (c.hold) {
            theirs.emplace(pty.path(), *c.hold, c.program);
            ASSERT_TRUE(theirs->holding());
            holder = std::string(c.program) + " (PID " + std::to_string(theirs->pid()) + ")";
        } else {
            ours.emplace();
            ours->SetPort(pty.path());
            ours->Open();
            holder = ProgramName() + " (PID " + std::to_string(getpid()) + ")";
        }

        int code = 0;
        EXPECT_EQ(OpenMessage(pty.path(), &code),
                  "Cannot open " + pty.path() + ": in use by " + holder);
        // Either number will do: TIOCEXCL refuses an open with EBUSY, while a lock held elsewhere
        // gives EWOULDBLOCK.
        EXPECT_TRUE(code == EBUSY || code == EWOULDBLOCK) << code;
        ours.reset();
        theirs.reset();
        EXPECT_EQ(OpenMessage(pty.path()), "opened") << "free again once the holder let go";
    }
}

TEST(OpenRefused, HonoursALiveLockFileOfAnotherProgram) {
    const auto folders = DefaultLockFolders();
    const fs::path folder = folders.empty() ? fs::path() : fs::path(folders.front());
    if (folder.empty() || access(folder.c_str(), W_OK) != 0)
        GTEST_SKIP() << "no lock folder that this user may write";
    PtyPair pty;
    LockHolder minicom(pty.path(), LockHolder::Hold::open, "minicom");
    ASSERT_TRUE(minicom.holding());
    const fs::path lock = folder / ("LCK.." + fs::path(pty.path()).filename().string());
    // A lock file already there would be someone else's and must be neither overwritten nor
    // removed.
    ASSERT_FALSE(fs::exists(lock));
    std::ofstream(lock) << minicom.pid() << "\n";

    int code = 0;
    EXPECT_EQ(OpenMessage(pty.path(), &code),
              "Cannot open " + pty.path() + ": in use by minicom (PID " +
                  std::to_string(minicom.pid()) + ", lock file " + lock.string() + ")");
    EXPECT_EQ(code, EBUSY);
    EXPECT_FALSE(pty.Exclusive()) << "the line is not touched";
    // The minicom process still has the device open, yet the next open succeeds: the lock file
    // alone was the reason for the refusal.
    fs::remove(lock);
    EXPECT_EQ(OpenMessage(pty.path()), "opened");
}

TEST(OpenRefused, PermissionDeniedNamesTheGroupToJoin) {
    PtyPair pty;
    struct stat st {};
    // Kept so that the last two lines can put the mode and the group back.
    ASSERT_EQ(stat(pty.path().c_str(), &st), 0);
    // Pseudo-terminals belong to the group tty where devpts is mounted so; where they belong
    // to root's group the device is given to the group of serial lines, as udev does.
    if (st.st_gid == 0) {
        const group* dialout = getgrnam("dialout");
        if (!dialout) GTEST_SKIP() << "no group dialout to give the device to";
        ASSERT_EQ(chown(pty.path().c_str(), static_cast<uid_t>(-1), dialout->gr_gid), 0);
    }
    struct stat given {};
    ASSERT_EQ(stat(pty.path().c_str(), &given), 0);
    const group* owner = getgrgid(given.st_gid);
    ASSERT_NE(owner, nullptr);
    // Copied at once, since getgrgid returns static storage that a later lookup may overwrite.
    const std::string name = owner->gr_name;
    // Only the group may open it: the group is the advice. Mode 000 lets nobody in, and a
    // group would not help; nor where the mode keeps the group out.
    const std::pair<mode_t, std::string> cases[] = {
        {006, "Cannot open " + pty.path() + ": permission denied"},
        {060, "Cannot open " + pty.path() + ": permission denied; join the group '" + name +
                  "' that owns " + pty.path() + " (sudo usermod -aG " + name +
                  " $USER, then log in again)"},
        {0, "Cannot open " + pty.path() + ": permission denied; " + pty.path() +
                " has mode 000, so no group helps: a udev rule or a chmod left it so (sudo "
                "chmod 660 " + pty.path() + ", and mend the rule)"},
    };
    // The owner's bits are 0 in all three modes, and an owner is judged by those alone, so it is
    // refused under 006 although others are let in. The group's bits decide the advice: 060 gives
    // it, 006 does not, and 0 has a message of its own.
    for (const auto& [mode, expected] : cases) {
        ASSERT_EQ(chmod(pty.path().c_str(), mode), 0);
        // Root passes any mode: the child gives up the capabilities that let it.
        const int result = InChild([&] {
            // Each of the two capabilities lets root past permission checks, so both must go. The
            // 10 tells a failed setup from a wrong answer of the open.
            if (DropCapability(CAP_DAC_OVERRIDE) != 0 || DropCapability(CAP_DAC_READ_SEARCH) != 0)
                return 10;
            int code = 0;
            const std::string message = OpenMessage(pty.path(), &code);
            if (message == "opened") return 1;
            if (code != EACCES) return 2;
            return message == expected ? 0 : 3;
        });
        EXPECT_EQ(result, 0) << "1: opened, 2: another error number, 3: another message; expected "
                             << expected;
    }
    // The mask drops the file-type bits of st_mode and keeps those that chmod takes.
    ASSERT_EQ(chmod(pty.path().c_str(), st.st_mode & 07777), 0);
    ASSERT_EQ(chown(pty.path().c_str(), static_cast<uid_t>(-1), st.st_gid), 0);
}

TEST(OpenRefused, ThisProgramsOwnTerminalIsNeverAGeneratorLine) {
    const std::string own = ": is the terminal this program runs in, not a serial line";
    int code = 0;
    EXPECT_EQ(OpenMessage("/dev/tty", &code), "Cannot open /dev/tty" + own);
    EXPECT_EQ(code, EBUSY);
    EXPECT_EQ(OpenMessage("tty"), "Cannot open tty (/dev/tty)" + own);

    // A pseudo-terminal made the controlling terminal of a session, and one that is only on
    // standard output, as when the panel is started from a terminal.
    for (const bool controlling : {true, false}) {
        SCOPED_TRACE(controlling ? "controlling terminal" : "standard output");
        PtyPair pty;
        const std::string expected = "Cannot open " + pty.path() + own;
        // A new session or a replaced standard output would change the test program itself, so
        // both happen in a child. Results from 10 up mean that the setup failed, not the open.
        const int result = InChild([&] {
            struct stat st {};
            if (fstat(pty.port_side(), &st) != 0) return 10;
            if (controlling) {
                // The order matters: a process must lead a session without a terminal before it
                // can take one. The forked child leads no process group, so setsid is allowed.
                if (setsid() < 0 || ioctl(pty.port_side(), TIOCSCTTY, 0) != 0) return 11;
                std::ifstream stat_file("/proc/self/stat");
                const std::string text{std::istreambuf_iterator<char>(stat_file), {}};
                // Tries the parser on the kernel's own line too: it must yield the device number
                // of this very pseudo-terminal, and an empty result counts as unequal.
                if (ControllingTerminal(text) != st.st_rdev) return 12;
            } else if (dup2(pty.port_side(), STDOUT_FILENO) < 0) {
                return 13;
            }
            const std::string message = OpenMessage(pty.path());
            if (message == "opened") return 1;
            return message == expected ? 0 : 2;
        });
        EXPECT_EQ(result, 0) << "1: opened, 2: another message";
        // A refused open must leave no exclusive mode behind on the terminal.
        EXPECT_FALSE(pty.Exclusive());
        EXPECT_EQ(OpenMessage(pty.path()), "opened") << "a terminal of no one's is a line";
    }
}

}  // namespace
