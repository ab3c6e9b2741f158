// A line that fails under the running poll cycle: the cycle holds its step while reads fail,
// the operator sees one error box for the whole episode, and the read pass starts over once
// the device is back under its name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QTest>

#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

class ReadFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
        hook = std::make_unique<TickHook>([this] {
            if (Control<TComPort>("CP")->Connected()) steps.push_back(MainForm->model.step());
        });
        Control<TComPort>("CP")->SetReopenInterval(100);
        line = std::make_unique<PtyPair>();
        link.PointAt(line->path());
        Control<TComboBox>("CB")->SetText(link.path());
        QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
        ASSERT_TRUE(Control<TComPort>("CP")->Connected());
    }

    // The device goes away right after the tick that leaves poll_step at step.
    void LoseAtStep(int step) {
        ASSERT_TRUE(WaitFor([&] { return MainForm->model.step() == step; }));
        line->CloseFar();
        // The dead device's number will go to the next pseudo-terminal anyone opens: the name
        // must not lead there meanwhile.
        link.Remove();
        lost_from = steps.size();
    }

    // A new device appears under the same name.
    void PlugInAgain() {
        line = std::make_unique<PtyPair>();
        link.PointAt(line->path());
    }

    PtyLink link;
    std::unique_ptr<PtyPair> line;
    std::vector<int> steps;
    // Last, so that it goes first, before the line it closes.
    std::unique_ptr<TickHook> hook;
    std::size_t lost_from = 0;
};

TEST_F(ReadFailure, TheStepIsHeldWithOneBoxPerEpisodeAndTheReadPassStartsOverWhenTheDeviceIsBack) {
    ErrorBoxWatcher watcher(100);  // the operator closes each box after a moment
    LoseAtStep(6);
    ASSERT_TRUE(WaitFor([&] { return steps.size() >= lost_from + 20; }));
    for (std::size_t i = lost_from; i < steps.size(); ++i)
        ASSERT_EQ(steps[i], 6) << "the failed step runs again at every tick";
    ASSERT_EQ(watcher.Seen().size(), 1u) << "later failures of the same fault stay silent";
    EXPECT_EQ(watcher.Seen()[0].text.rfind("Cannot read from ", 0), 0u) << watcher.Seen()[0].text;
    EXPECT_TRUE(Control<TComPort>("CP")->Connected());
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection")
        << "frozen numbers are not shown as live";

    PlugInAgain();
    // Step 6 reads at last, and the read pass starts over: the first frames on the new line
    // are its queries.
    ASSERT_TRUE(WaitFor([&] { return MainForm->model.step() == 9; }));
    EXPECT_EQ(line->Receive(5, 1000), "%05u\r");

    // A later failure is a new episode with a box of its own.
    LoseAtStep(9);
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return steps.size() >= lost_from + 5; }));
    for (std::size_t i = lost_from; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 9);
    EXPECT_EQ(watcher.MostOpenAtOnce(), 1);
    for (const ErrorBoxSeen& box : watcher.Seen())
        EXPECT_EQ(box.text, "Cannot read from " + link.path() + ": Input/output error.");
    EXPECT_FALSE(Application->Terminated());
}

}  // namespace
