// The sets on the real window with its real poll cycle, against a generator on a
// pseudo-terminal: what a typed value, a saved and loaded set and --load put on the line at
// the next write step, and the port kept for the next start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "sets/parameter_sets.h"
#include "tests/poll/poll_line.h"
#include "tests/sets/dialog_script.h"
#include "tests/sets/set_window.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/command_line.h"
#include "ui/main.h"
#include "ui/start_options.h"

namespace {

// Replies is assigned whole after the base set-up, so a test that needs another generator changes
// single entries afterwards and before it connects, as the SR016 test does.
class WindowSetsTest : public SetWindow {
  protected:
    void SetUp() override {
        SetWindow::SetUp();
        replies = QuietGenerator();
    }
};

// Only parameters that moved are written after a slider move, while a loaded set sends all eight
// frames, even for values that already match. The test tells the two apart by the frames of
// successive write steps.
TEST_F(WindowSetsTest, ASavedSetLoadedLaterLandsAsSetFramesOfTheNextWriteStep) {
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    Control<TTrackBar>("TBpower")->SetPosition(80);
    Control<TTrackBar>("TBfreq")->SetPosition(35000);
    Control<TTrackBar>("Tds")->SetPosition(3);
    // The frames come in the write step's order, not in the order of the moves: power was moved
    // first, yet the f frame leads. The three moves give three frames, and the other five
    // parameters send nothing.
    EXPECT_EQ(NextWriteStep(),
              (std::vector<std::string>{"#05f35000\r", "#05p00080\r", "#05d00003\r"}));
    const std::string path = Path("bench.json");
    Press(Qt::Key_S, {ChooseFile(path)});

    // The operator moves on; the set brings the saved values back, all eight of them.
    Control<TTrackBar>("TBpower")->SetPosition(20);
    Control<TTrackBar>("TBfreq")->SetPosition(30000);
    Control<TTrackBar>("TBup")->SetPosition(4000);
    EXPECT_EQ(NextWriteStep(),
              (std::vector<std::string>{"#05f30000\r", "#05p00020\r", "#05u04000\r"}));
    // Compare fills the map with the texts that the comparison dialog shows. Power was saved at 80
    // and has since moved to 20, so both numbers must appear; u was moved and is marked, w was
    // not.
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(path), Compare(seen, true)});
    EXPECT_EQ(seen["now_p"], "20 %");
    EXPECT_EQ(seen["set_p"], "80 %");
    EXPECT_EQ(seen["mark_u"], "changed");
    EXPECT_EQ(seen["mark_w"], "");
    // Counted rather than read with [], which would insert an empty entry and hide whether the
    // note was there.
    EXPECT_EQ(seen.count("version_note"), 0u) << "saved from the same generator";
    // Frequency and power are back at the saved 35000 and 80, not the 30000 and 20 moved to since.
    // The d value is still the saved 3 and is sent all the same.
    EXPECT_EQ(NextWriteStep(), SetFrames({35000, 80, 100, 50, 7, 3, 0, 0}));
}

TEST_F(WindowSetsTest, ASetLoadedDuringAReadPassIsWrittenInsteadOfTheGeneratorsValues) {
    const std::string path = Path("set.json");
    const Values set{30000, 90, 40, 60, 9, 8, 20, 1000};
    std::string error;
    ASSERT_TRUE(write_set_file(path, {"SR099", "2026-03-14T09:26:53+01:00", set}, error));
    Connect();
    ASSERT_TRUE(RunUntilStep(15));

    // Read is pressed while the file is being chosen, so that the comparison comes up well
    // inside the read pass that it starts.
    std::map<std::string, std::string> seen;
    // The first answer runs while the file dialog is open: it calls the button's handler directly,
    // then hands the same dialog to ChooseFile. The locals captured by reference outlive the
    // script, because Press returns only after waiting for it.
    Press(Qt::Key_O, {[&](QWidget* files) {
                          Control<TButton>("Button2")->OnClick(Control<TButton>("Button2"));
                          ChooseFile(path)(files);
                      },
                      Compare(seen, true)});
    // The note shows that the comparison really opened while the read pass was running; without it
    // the checks below could pass on an ordinary load.
    EXPECT_EQ(seen.count("waiting_note"), 1u);
    EXPECT_EQ(NextWriteStep(), SetFrames(set));
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(), 90);
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "90 %");
}

TEST_F(WindowSetsTest, TypedValuesGoOutAtTheNextWriteStep) {
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    // Type clicks into the box with the mouse, so the page that holds it has to be the one on
    // show.
    Control<TPageControl>("PageControl1")->SetActivePage(Control<TTabSheet>("Control"));
    Type(Control<TEdit>("Efreq"), "35000 Hz");
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), 35000);
    // Typed with one space and shown with two: Enter makes the box rewrite the value in its own
    // format instead of keeping the typed text.
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "35000  Hz");
    EXPECT_EQ(NextWriteStep(), (std::vector<std::string>{"#05f35000\r"}));
}

TEST_F(WindowSetsTest, TheSetOfLoadIsAppliedAfterTheFirstReadPassWithNoDialog) {
    const std::string path = Path("start.json");
    const Values set{30000, 90, 40, 60, 9, 8, 20, 1000};
    std::string error;
    ASSERT_TRUE(write_set_file(path, {"SR099", "2026-03-14T09:26:53+01:00", set}, error));
    // The first element stands for the program's name, as in argv. No exit code in the result
    // means that the program is to go on and start.
    const CommandLine options =
        ParseCommandLine({"quorvane", "--port", line.path(), "--connect", "--load", path});
    ASSERT_FALSE(options.exit_code) << options.output;
    ApplyCommandLine(*Application, options);
    Application->OnStarted(MainForm);
    ASSERT_TRUE(Control<TComPort>("CP")->Connected());
    // There is no earlier run to step 15 here, so the frames are counted from the start and this
    // is the first write step after connecting.
    EXPECT_EQ(NextWriteStep(), SetFrames(set));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowSetsTest, TheSetOfLoadThatDoesNotFitTheConnectedGeneratorIsRefusedWhole) {
    // Checked at start against an SR014's range, then connected to an SR016.
    const std::string path = Path("sr14.json");
    std::string error;
    ASSERT_TRUE(write_set_file(
        path, {"SR014", "2026-03-14T09:26:53+01:00", {45000, 90, 40, 60, 9, 8, 20, 1000}}, error));
    // Both replies are changed before the start connects. The frequency read back, 15000, lies
    // inside the 11000..20000 of this generator, so only the set's 45000 is out of range.
    replies[std::string(query_version)] = "#02SR016\r";
    replies[std::string(query_f)] = ValueReply('f', 15000);
    const CommandLine options =
        ParseCommandLine({"quorvane", "--port", line.path(), "--connect", "--load", path});
    ASSERT_FALSE(options.exit_code) << options.output;
    ApplyCommandLine(*Application, options);
    std::string shown;
    // The script has to stand before the start, so that it is there to answer the refusal box when
    // that opens.
    DialogScript box({Box(shown)});
    ::testing::internal::CaptureStderr();
    Application->OnStarted(MainForm);
    const bool told = WaitFor([&] { return box.Done(); });
    // Taken before the assertion on told, which leaves the test at once when it fails and would
    // otherwise leave standard error captured.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(told);
    EXPECT_NE(err.find("quorvane: " + path +
                       ": refused, nothing applied:\n"
                       "  parameters.frequency.value: 45000; allowed: a whole number in "
                       "11000..20000 Hz\n"),
              std::string::npos)
        << err;
    EXPECT_NE(shown.find("parameters.frequency.value: 45000"), std::string::npos) << shown;
    // The file holds 90 for power; one bad frequency keeps that value off the slider too.
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(), 100) << "nothing of the set is applied";
}

TEST_F(WindowSetsTest, ThePortThatConnectedIsInThePortBoxAtTheNextStart) {
    // A fresh user: the box shows COM1 as always.
    ApplyCommandLine(*Application, ParseCommandLine({"quorvane"}));
    Application->OnStarted(MainForm);
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "COM1");

    // Connecting is what stores the port, in the settings folder that SetUp placed inside the
    // test's own directory.
    Connect();
    EXPECT_EQ(remembered_port(), line.path());

    // The next start, once without and once with --port.
    ApplyCommandLine(*Application, ParseCommandLine({"quorvane"}));
    // Puts the box back to COM1, so that the path seen after the start can only have come from the
    // remembered port.
    Control<TComboBox>("CB")->SetText("COM1");
    Application->OnStarted(MainForm);
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), line.path());
    ApplyCommandLine(*Application, ParseCommandLine({"quorvane", "--port", "COM4"}));
    Application->OnStarted(MainForm);
    // A port given on the command line wins over the remembered one.
    EXPECT_EQ(Control<TComboBox>("CB")->Text(), "COM4");
}

// The buttons are looked up by object name, and the lookups are asserted because the pointers are
// used right after. Save ends at 184 + 60 = 244, which leaves 4 pixels before Load at 248.
TEST_F(WindowSetsTest, TheWindowCarriesTheTwoButtons) {
    auto* save = MainForm->Widget()->findChild<QPushButton*>("save_set");
    auto* load = MainForm->Widget()->findChild<QPushButton*>("load_set");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(save->geometry(), QRect(184, 472, 60, 25));
    EXPECT_EQ(load->geometry(), QRect(248, 472, 60, 25));
    EXPECT_TRUE(save->isVisible());
    EXPECT_EQ(save->text(), "Save set");
    EXPECT_EQ(load->text(), "Load set");
}

}  // namespace
