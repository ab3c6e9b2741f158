// Every way out of the program ends the event loop and gives exit code 0, start-up failures
// included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/core/exception.h"
#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Runs the program's whole course; `act` runs once the window is up and active.
int RunProgram(const std::function<void()>& act) {
    // Queued before Execute, so it fires once the event loop turns, when MainForm has been created
    // and can be waited for. The lambda keeps its own copy of act.
    QTimer::singleShot(0, [act] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
        act();
    });
    return Application->Execute(MainForm);
}

TEST(ProgramExit, ExitButtonEndsWithZero) {
    EXPECT_EQ(RunProgram(
                  [] { QTest::mouseClick(Control<TButton>("Button1")->Widget(), Qt::LeftButton); }),
              0);
    // The exit code alone would not tell how the loop ended, so the flag is checked as well.
    EXPECT_TRUE(Application->Terminated());
}

TEST(ProgramExit, EnterRightAfterStartPressesExit) {
    // The test sets no focus itself. The key goes to whichever widget holds it after start, so
    // this passes only if that widget ends the program on Return.
    EXPECT_EQ(RunProgram([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }), 0);
    EXPECT_TRUE(Application->Terminated());
}

TEST(ProgramExit, SpaceRightAfterStartPressesExit) {
    EXPECT_EQ(RunProgram([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }), 0);
    EXPECT_TRUE(Application->Terminated());
}

TEST(ProgramExit, CloseBoxEndsLikeExit) {
    // What the window manager does for the close box, the system menu's Close and Alt+F4.
    EXPECT_EQ(RunProgram([] { MainForm->Widget()->windowHandle()->close(); }), 0);
    EXPECT_TRUE(Application->Terminated());
}

// Fails inside the constructor, so Execute never gets a finished form to show.
struct TBrokenForm : TForm {
    static constexpr const char* kFormName = "BrokenForm";
    TBrokenForm() { throw Exception("Layout cannot be loaded"); }
};

TEST(ProgramExit, StartUpFailureIsShownAndStillEndsWithZero) {
    // The watcher has to exist before Execute, because the box opens and closes within that call.
    ErrorBoxWatcher watcher(10);
    TBrokenForm* form = nullptr;
    EXPECT_EQ(Application->Execute(form), 0);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    // The thrown message has no full stop; the box adds it.
    EXPECT_EQ(watcher.Seen()[0].text, "Layout cannot be loaded.");
    EXPECT_EQ(watcher.Seen()[0].title, Application->Title());
    EXPECT_TRUE(watcher.Seen()[0].error_icon);
}

// Construction succeeds here. The handler is in place when the constructor returns, so the failure
// comes later, when OnCreate is fired.
struct TFailingCreateForm : TForm {
    static constexpr const char* kFormName = "FailingCreateForm";
    TFailingCreateForm() {
        OnCreate = [](TObject*) { throw Exception("FormCreate failed"); };
    }
};

TEST(ProgramExit, FormCreateFailureIsShownAndTheWindowStillOpens) {
    ErrorBoxWatcher watcher(10);
    TFailingCreateForm* form = nullptr;
    bool shown_after_box = false;
    // Capturing locals by reference works because Execute runs the loop and returns before they
    // leave scope. form is still null here and is filled in by Execute before the lambda runs.
    QTimer::singleShot(0, [&] {
        // Both conditions are needed: the box has been seen once and is gone again. Only then does
        // the visibility read below show that the window outlived the failure.
        ASSERT_TRUE(
            WaitFor([&] { return watcher.Seen().size() == 1 && !Application->ErrorBoxOpen(); }));
        shown_after_box = form->Widget()->isVisible();
        // Nothing else closes the window, so this call is what lets Execute return.
        form->Close();
    });
    EXPECT_EQ(Application->Execute(form), 0);
    EXPECT_TRUE(shown_after_box);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].text, "FormCreate failed.");
}

}  // namespace
