// Connect, the action buttons and the set frame, driven through the window against a
// pseudo-terminal whose far side plays the generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QTest>

#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Runs on a shown main form with a pseudo-terminal of its own per test. Names are typed into the
// box and buttons clicked, so the handlers run as they do for an operator, and the tests then look
// at both ends: the port component's state and the bytes on the far side of line.
class LinkTest : public ::testing::Test {
  protected:
    // The clicks below need a window that is on screen. A failed ASSERT here skips the test body,
    // but TearDown still runs.
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }
    // The form stays with the application: its port is let go before the line goes, or its
    // ticks would report the line lost in the tests after this one.
    void TearDown() override { Control<TComPort>("CP")->Close(); }

    void Press(TButton* button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }

    // Checks nothing itself, because it is also used with names that cannot be opened; a test that
    // needs the port open has to check it afterwards.
    void Connect(const std::string& name) {
        Control<TComboBox>("CB")->SetText(name);
        Press(Control<TButton>("BO"));
    }

    // Takes what one read gives, at most 64 bytes, and builds the string from the returned count,
    // so a zero byte would not cut it short. Callers first wait until the bytes are queued.
    std::string ReadPort() {
        char buffer[64] = {};
        const int n = Control<TComPort>("CP")->Read(buffer, sizeof buffer);
        return std::string(buffer, std::size_t(n));
    }

    PtyPair line;
};

TEST_F(LinkTest, ConnectOpensThePortNamedInTheBoxForThePanelAlone) {
    Connect(line.path());
    EXPECT_TRUE(Control<TComPort>("CP")->Connected());
    EXPECT_EQ(Control<TComPort>("CP")->Port(), line.path());
    EXPECT_TRUE(line.Exclusive());
}

TEST_F(LinkTest, ConnectAgainWithTheSameNameReopensNothingAndLosesNoByte) {
    Connect(line.path());
    line.Send("#02t00042\r");
    // The ten bytes, nine characters and the CR, must be in the queue before the second press;
    // arriving later, they would survive even a reopen and the test would prove nothing.
    ASSERT_TRUE(line.WaitQueued(10));
    Press(Control<TButton>("BO"));
    EXPECT_TRUE(Control<TComPort>("CP")->Connected());
    EXPECT_EQ(ReadPort(), "#02t00042\r");
}

TEST_F(LinkTest, ConnectWithAnotherNameClosesTheOldPortAndOpensTheNew) {
    PtyPair other;
    Connect(line.path());
    // Left unread in the old port: if the component still read from it after the switch, the last
    // read would return "stale" instead of "new".
    line.Send("stale");
    ASSERT_TRUE(line.WaitQueued(5));
    Connect(other.path());
    EXPECT_TRUE(Control<TComPort>("CP")->Connected());
    EXPECT_EQ(Control<TComPort>("CP")->Port(), other.path());
    EXPECT_FALSE(line.Exclusive()) << "the old port is released";
    EXPECT_TRUE(other.Exclusive());
    other.Send("new");
    ASSERT_TRUE(other.WaitQueued(3));
    EXPECT_EQ(ReadPort(), "new");
}

TEST_F(LinkTest, NameThatCannotBeOpenedLeavesThePortClosedAndTheWindowUnchanged) {
    const TempDir dir;
    const std::filesystem::path file = dir / "not-a-port";
    std::ofstream(file) << "keep me";

    ErrorBoxWatcher watcher;
    for (const std::string& name :
         {std::string(""), std::string("/nonexistent/ttyQ9"), file.string(), dir.path()}) {
        SCOPED_TRACE(name);
        // A good connection comes first in each round, so the failure is a switch away from an
        // open port and the old one has to be released.
        Connect(line.path());
        ASSERT_TRUE(Control<TComPort>("CP")->Connected());
        Connect(name);
        EXPECT_FALSE(Control<TComPort>("CP")->Connected());
        EXPECT_EQ(Control<TComPort>("CP")->Port(), name) << "the new name is kept";
        EXPECT_FALSE(line.Exclusive()) << "the old port was closed on the way";
    }
    // Lets the event loop run for a while, so that a box shown late would still be caught.
    QTest::qWait(50);
    EXPECT_TRUE(watcher.Seen().empty()) << "no message for a failed Connect";
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), "Esr");
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "waiting.......");
    // Trying a regular file as a port must neither truncate it nor write to it, so the text put
    // there above has to be intact.
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/ttyQ9"));
}

TEST_F(LinkTest, ActionButtonsPutExactlyTheirFramesOnTheLineWhateverThePollStep) {
    Connect(line.path());
    struct Case {
        TButton* button;
        std::string bytes;
    };
    // The bytes are written out here, not built with the program's own frame functions, so a
    // change in those shows up as a failure.
    for (const Case& c : {Case{Control<TButton>("Button3"), "\x40\x30\x35\x77\x72\x0D"},
                          Case{Control<TButton>("Button4"), "\x40\x30\x35\x73\x74\x61\x72\x74\x0D"},
                          Case{Control<TButton>("Button5"), "\x40\x30\x35\x73\x74\x6F\x70\x0D"}}) {
        SCOPED_TRACE(c.button->Caption());
        // Set anew for each button: the check after the press shows that sending an action leaves
        // the poll step alone.
        MainForm->model.GoToStep(7);
        Press(c.button);
        EXPECT_EQ(line.Receive(c.bytes.size()), c.bytes);
        EXPECT_EQ(line.Receive(1, 50), "") << "nothing more than the frame";
        EXPECT_EQ(MainForm->model.step(), 7);
    }
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(LinkTest, SendDataWritesOneTenByteSetFrame) {
    Connect(line.path());
    struct Case {
        char letter;
        std::int32_t value;
        std::string bytes;
    };
    // The value fills five characters, sign included: 7 becomes 00007 and -5 becomes -0005. With
    // #05, the letter and the CR that makes ten bytes in each case.
    for (const Case& c : {Case{'p', 7, "#05p00007\r"}, Case{'p', -5, "#05p-0005\r"},
                          Case{'f', 21435, "#05f21435\r"}, Case{'u', 0, "#05u00000\r"}}) {
        MainForm->send_data(5, c.letter, c.value);
        EXPECT_EQ(line.Receive(10), c.bytes);
    }
    EXPECT_EQ(line.Receive(1, 50), "");
}

TEST_F(LinkTest, AFailedWriteShowsOneBoxPerEpisodeAndThePanelStays) {
    Connect(line.path());
    // No tick may read in between: a failed read is an episode of its own with its own box.
    Control<TTimer>("Timer1")->SetEnabled(false);
    line.CloseFar();
    ErrorBoxWatcher watcher(60000);
    Press(Control<TButton>("Button5"));
    Press(Control<TButton>("Button4"));
    // Waits for the first box, then gives a second one 100 ms to appear before counting again.
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() == 1; }));
    QTest::qWait(100);
    ASSERT_EQ(watcher.Seen().size(), 1u) << "the second failure is part of the same episode";
    // The one box says what the last press did not do.
    const std::optional<ErrorBoxSeen> box = StandingErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text.rfind("Start was not sent: ", 0), 0u) << box->text;
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(MainForm->Widget()->isVisible());
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection");
}

// Start, Write or Stop before any Connect: the button says that the port is not open and
// sends nothing; the panel stays.
class LinkBeforeConnect : public ::testing::TestWithParam<const char*> {};

TEST_P(LinkBeforeConnect, ActionButtonSaysThePortIsNotOpen) {
    Application->CreateForm(MainForm);
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    ErrorBoxWatcher watcher;
    // FindComponent works by name and the cast is unchecked, so a parameter must name a button
    // that exists on the form.
    auto* button = static_cast<TButton*>(MainForm->FindComponent(GetParam()));
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !watcher.Seen().empty(); }));
    EXPECT_NE(watcher.Seen()[0].text.find("was not sent: the port is not open"), std::string::npos)
        << watcher.Seen()[0].text;
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(Control<TComPort>("CP")->Connected());
}

INSTANTIATE_TEST_SUITE_P(WriteStartStop, LinkBeforeConnect,
                         ::testing::Values("Button3", "Button4", "Button5"));

}  // namespace
