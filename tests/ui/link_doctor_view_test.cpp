// The link doctor in the real window on the offscreen platform, over a pseudo-terminal that
// plays the generator and a system's tree built for each case: a Connect that fails where a
// braille daemon claims adapters, a line lost on an adapter without a serial number, replies
// late behind an FTDI latency timer. What it finds stands in the box that blocks nothing,
// beneath the trouble's own words; what it does not find is not said; the line gets nothing
// but the poll cycle's frames.
#include <gtest/gtest.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include "tests/poll/poll_line.h"
#include "tests/support/fake_system.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/link_doctor_view.h"
#include "ui/main.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string BoxText() {
    const auto box = StandingErrorBox();
    return box ? box->text : std::string();
}

// While it stands, this thread (the window's) passes no file permission, as an ordinary user's
// panel: root's capabilities to do so leave its effective set and come back at the end.
class WithoutFileOverride {
  public:
    WithoutFileOverride() { Set(false); }
    ~WithoutFileOverride() { Set(true); }

  private:
    static void Set(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            auto& effective = data[CAP_TO_INDEX(capability)].effective;
            effective = on ? effective | (data[CAP_TO_INDEX(capability)].permitted &
                                          CAP_TO_MASK(capability))
                           : effective & ~CAP_TO_MASK(capability);
        }
        ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
    }
};

class LinkDoctorWindow : public PollLine {
  protected:
    // The window stays with the application after the test: its line is let go with the
    // pseudo-terminal and its timer, which calls this fixture, stops, so that it says nothing
    // into the next test's box.
    void TearDown() override {
        Control<TComPort>("CP")->Close();
        Control<TTimer>("Timer1")->SetEnabled(false);
        PollLine::TearDown();
    }
    // The tree's adapter is the pseudo-terminal, under the tree's /dev/ttyUSB0.
    FakeSystem& Adapter() {
        system.emplace(fs::canonical(line.path()).filename().string());
        system->LinkNode(line.path());
        MainForm->Doctor().roots = system->roots;
        return *system;
    }
    void ConnectTo(const std::string& port) {
        Control<TComboBox>("CB")->SetText(port);
        QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    }
    // Every frame that reached the line is a query of the cycle: the doctor sent nothing.
    void ExpectOnlyQueries() {
        const auto queries = QuietGenerator();
        for (const std::string& frame : FramesFrom(0))
            EXPECT_TRUE(queries.count(frame)) << "not a query of the cycle: " << frame;
    }

    void AnswerLate(int ms);

    std::optional<FakeSystem> system;
    ErrorBoxWatcher boxes{60000};  // closes at the end a box that still stands
};

TEST_F(LinkDoctorWindow, AFailedConnectSaysWhenBrlttyClaimsTheAdapter) {
    struct Case {
        std::string file, text;  // what the tree holds besides the adapter
        std::string said;        // what the box says beneath the reason; "" nothing
    };
    const Case cases[] = {
        {"proc/1/comm", "systemd", ""},
        {"root/usr/lib/udev/rules.d/85-brltty.rules", "# rules",
         "Brltty is installed with its udev rule /usr/lib/udev/rules.d/85-brltty.rules"},
        {"proc/812/comm", "brltty",
         "The braille daemon brltty (PID 812) claims USB serial adapters (CH340, CP210x, "
         "FT232R), so the port vanishes after it appears: sudo apt remove brltty, or keep it off "
         "the adapters with sudo systemctl mask brltty-udev.service."},
    };
    for (const Case& c : cases) {
        FakeSystem tree;
        tree.Write(c.file, c.text);
        MainForm->Doctor().roots = tree.roots;
        const std::string port = tree.roots.dev + "/ttyUSB0";  // the adapter has gone
        ConnectTo(port);
        ASSERT_FALSE(Control<TComPort>("CP")->Connected());
        const std::string reason = "Cannot open " + port + ": no such device";
        EXPECT_EQ(Control<TLabel>("Lwhy")->Caption(), reason);
        if (c.said.empty()) {
            QTest::qWait(200);
            EXPECT_FALSE(StandingErrorBox()) << BoxText();
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return Has(BoxText(), c.said); })) << BoxText();
        EXPECT_EQ(BoxText().rfind(reason + ".\n\n", 0), 0u) << BoxText();
        EXPECT_TRUE(Has(BoxText(), "sudo apt remove brltty")) << BoxText();
    }
}

// The advice follows the node's owner, group and mode: mode 000 is no question of groups, and
// a group the mode keeps out is not one to join.
TEST_F(LinkDoctorWindow, AFailedConnectMatchesTheAdviceToTheNodesMode) {
    FakeSystem& tree = Adapter();
    struct stat st {};
    ASSERT_EQ(stat(line.path().c_str(), &st), 0);
    // Given to the group of serial lines, as udev does, where it belongs to root's group.
    const group* dialout = getgrnam("dialout");
    if (!dialout) GTEST_SKIP() << "no group dialout to give the device to";
    ASSERT_EQ(chown(line.path().c_str(), static_cast<uid_t>(-1), dialout->gr_gid), 0);
    const std::string node = tree.node;
    const std::string reason = "Cannot open " + node + ": permission denied";
    const std::pair<mode_t, std::string> cases[] = {
        {0, reason + "; " + node + " has mode 000, so no group helps: a udev rule or a chmod "
                "left it so (sudo chmod 660 " + node + ", and mend the rule)"},
        {060, reason + "; join the group 'dialout' that owns " + node +
                  " (sudo usermod -aG dialout $USER, then log in again)"},
        {006, reason},
    };
    for (const auto& [mode, expected] : cases) {
        ASSERT_EQ(chmod(line.path().c_str(), mode), 0);
        {
            const WithoutFileOverride user;
            ConnectTo(tree.node);
        }
        EXPECT_FALSE(Control<TComPort>("CP")->Connected());
        EXPECT_EQ(Control<TLabel>("Lwhy")->Caption(), expected) << "mode " << mode;
    }
    ASSERT_EQ(chmod(line.path().c_str(), st.st_mode & 07777), 0);
    ASSERT_EQ(chown(line.path().c_str(), static_cast<uid_t>(-1), st.st_gid), 0);
    QTest::qWait(100);
    EXPECT_FALSE(StandingErrorBox()) << "nothing more found: " << BoxText();
}

TEST_F(LinkDoctorWindow, AFailedConnectNamesTheProgramThatHoldsTheLine) {
    FakeSystem& tree = Adapter();
    const LockHolder minicom(line.path(), LockHolder::Hold::lock, "minicom");
    ASSERT_TRUE(minicom.holding());
    ConnectTo(tree.node);
    EXPECT_FALSE(Control<TComPort>("CP")->Connected());
    EXPECT_TRUE(Has(Control<TLabel>("Lwhy")->Caption(),
                    "in use by minicom (PID " + std::to_string(minicom.pid()) + ")"))
        << Control<TLabel>("Lwhy")->Caption();
}

// The adapter's entry in sysfs goes with it: its lack of a serial number was seen at Connect.
TEST_F(LinkDoctorWindow, ALostLineOnAnAdapterWithoutSerialNumberSuggestsItsByPathName) {
    replies = QuietGenerator();
    FakeSystem& tree = Adapter();
    tree.Write("proc/812/comm", "brltty");
    ConnectTo(tree.node);
    ASSERT_TRUE(Control<TComPort>("CP")->Connected());
    ASSERT_TRUE(RunTicks(6));
    EXPECT_FALSE(StandingErrorBox()) << "nothing said while the line works: " << BoxText();
    fs::remove_all(tree.dir / "sys/class/tty");
    line.CloseFar();
    const std::string by_path =
        "The adapter has no serial number (a CH340 has none), so it has no /dev/serial/by-id name "
        "and its ttyUSB number can change; name it by the USB socket instead: " + tree.ByPathName();
    ASSERT_TRUE(WaitFor([&] { return Has(BoxText(), by_path); })) << BoxText();
    const std::string text = BoxText();
    EXPECT_EQ(text.rfind("Cannot read from " + tree.node, 0), 0u) << text;
    EXPECT_TRUE(Has(text, "\n\nThe braille daemon brltty (PID 812) claims")) << text;
    // The episode's later failures are silent: the words stand as they were.
    QTest::qWait(600);
    EXPECT_EQ(BoxText(), text);
    ExpectOnlyQueries();
}

TEST_F(LinkDoctorWindow, ALostLineOnANumberedAdapterIsSaidAsBefore) {
    replies = QuietGenerator();
    FakeSystem& tree = Adapter();
    tree.Write("sys/devices/pci0000:00/usb1/1-1/serial", "A50285BI");
    ConnectTo(tree.node);
    ASSERT_TRUE(RunTicks(6));
    line.CloseFar();
    ASSERT_TRUE(WaitFor([&] { return Has(BoxText(), "Cannot read from " + tree.node); }));
    QTest::qWait(200);
    EXPECT_FALSE(Has(BoxText(), "\n")) << BoxText();
}

// Each reply comes whole, but only with the next query: a tick after the step that looked for
// it. The FTDI chip's latency timer stands at ms.
void LinkDoctorWindow::AnswerLate(int ms) {
    replies = QuietGenerator();
    respond = [this, previous = std::string()](const std::string& frame) mutable {
        const auto it = replies.find(std::exchange(previous, frame));
        return it == replies.end() ? std::string() : it->second;
    };
    Adapter().Latency(ms);
    ConnectTo(system->node);
    ASSERT_TRUE(Control<TComPort>("CP")->Connected());
}

TEST_F(LinkDoctorWindow, LateRepliesBehindAnFtdiLatencyTimerGetTheUdevRule) {
    AnswerLate(32);
    ASSERT_TRUE(WaitFor([&] { return Has(BoxText(), "ATTR{latency_timer}=\"1\""); })) << BoxText();
    EXPECT_EQ(BoxText().rfind("Replies on " + system->node + " come late.\n\nThe FTDI chip holds "
                              "received bytes for 32 ms, so whole replies come late and are taken "
                              "a tick later or missed; lower it now with echo 1 | sudo tee " +
                                  system->roots.sys + "/bus/usb-serial/devices/" + system->tty +
                                  "/latency_timer",
                              0),
              0u)
        << BoxText();
    ExpectOnlyQueries();
}

// The operator reads the trouble and the finding in his language; the commands stay as typed.
TEST_F(LinkDoctorWindow, LateRepliesAreExplainedInTheWindowsLanguage) {
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    AnswerLate(32);
    const bool boxed = WaitFor([&] { return Has(BoxText(), "ATTR{latency_timer}=\"1\""); });
    QCoreApplication::removeTranslator(&german);
    ASSERT_TRUE(boxed) << BoxText();
    EXPECT_EQ(BoxText().rfind("Antworten auf " + system->node +
                                  " kommen versp\u00e4tet.\n\nDer "
                                  "FTDI-Chip h\u00e4lt empfangene Bytes 32 ms zur\u00fcck, ",
                              0),
              0u)
        << BoxText();
}

TEST_F(LinkDoctorWindow, LateRepliesWithAQuickLatencyTimerAreNotExplained) {
    AnswerLate(16);
    ASSERT_TRUE(RunTicks(30));
    EXPECT_FALSE(StandingErrorBox()) << BoxText();
    ExpectOnlyQueries();
}

}  // namespace
