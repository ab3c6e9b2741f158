// Exceptions escaping a handler are caught around that one event and shown in one error box
// at a time, which blocks nothing: the window's buttons work and the timer keeps ticking while
// it stands. A failure of the start is shown in a modal box before the program ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/exception.h"
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/timer.h"
#include "tests/support/window_support.h"

namespace {

// The folder is dropped before the first stop is looked for: "/opt/v1.2/qPanel" gives "qpanel",
// where cutting first would give a piece of the folder. The first character stays as it is and
// only the rest is lower-cased, so "QUORVANE.EXE" becomes "Quorvane" but "quorvane" gets no
// capital. A name that begins with a stop leaves an empty title.
TEST(ErrorBoxTitle, ExecutableNameWithoutFolderCutAtFirstStopLowerCasedAfterFirst) {
    struct Case {
        const char* path;
        const char* title;
    };
    for (const Case& c : std::vector<Case>{
             {"/usr/bin/quorvane", "quorvane"},
             {"/opt/panel/QUORVANE.EXE", "Quorvane"},
             {"C:/Tools/Panel.v2.exe", "Panel"},
             {"/opt/v1.2/qPanel", "qpanel"},
             {"quorvane", "quorvane"},
             {"/usr/bin/.hidden", ""},
             {"", ""},
             {"/usr/bin/ÄRGER.bin", "Ärger"},
         }) {
        EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
    }
}

// The last character is compared with the full stop by its code, not by whether it ends a
// sentence. The closing bracket, comma and dash sort before it and get nothing, while the slash,
// colon, digits and letters sort after it and get one. A stop already there is equal, not after,
// so it is not doubled, and an empty message stays empty.
TEST(ErrorBoxText, FullStopAppendedOnlyAfterACharacterThatSortsAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{
             {"Port failed", "Port failed."},
             {"code 5", "code 5."},
             {"ReadFile function failed (win error code: 5)",
              "ReadFile function failed (win error code: 5)"},
             {"already stopped.", "already stopped."},
             {"dash -", "dash -"},
             {"slash /", "slash /."},
             {"colon:", "colon:."},
             {"comma,", "comma,"},
             {"", ""},
             {"grün", "grün."},
         }) {
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
    }
}

// It has no base class, so neither a handler for Exception nor one for std::exception can match
// it.
struct NotAnException {
    int code;
};

// Things a handler might throw that carry no message.
const std::vector<std::pair<const char*, std::function<void()>>> kUnknownThrows = {
    {"a number", [] { throw 42; }},
    {"a string", [] { throw std::string("not an exception"); }},
    {"a struct of its own", [] { throw NotAnException{7}; }},
};

TEST(Dispatch, ButtonHandlerExceptionIsShownWithoutBlockingTheWindow) {
    struct Case {
        const char* what;
        std::function<void()> thrower;
        const char* shown;
    };
    std::vector<Case> cases = {
        {"an Exception", [] { throw Exception("Frame rejected"); }, "Frame rejected."},
        {"a std::exception", [] { throw std::runtime_error("no memory left"); }, "no memory left."},
    };
    // Nothing can be read from these values, so they share one fixed text, which already ends in
    // its full stop.
    for (const auto& [what, thrower] : kUnknownThrows)
        cases.push_back({what, thrower, "An unknown error occurred."});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form;
        auto* button = form.Make<TButton>("B", &form);
        int clicks = 0;
        // The click is counted before the throw, so the failing click counts too. Only the first
        // one throws; the second must get through without adding a failure of its own.
        button->OnClick = [&](TObject*) {
            if (++clicks == 1) c.thrower();
        };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

        // The box must still stand at the second click, hence a number far above the 10 and 150
        // that other tests here pass.
        ErrorBoxWatcher watcher(60000);
        QTest::mouseClick(button->Widget(), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() == 1; }));

        const ErrorBoxSeen& box = watcher.Seen()[0];
        EXPECT_EQ(box.title, Application->Title());
        EXPECT_EQ(box.text, c.shown);
        EXPECT_TRUE(box.error_icon);
        EXPECT_TRUE(box.only_ok_button);
        EXPECT_FALSE(box.modal);

        // The window's button works while the box stands.
        ASSERT_TRUE(Application->ErrorBoxOpen());
        QTest::mouseClick(button->Widget(), Qt::LeftButton);
        EXPECT_EQ(clicks, 2);
        EXPECT_TRUE(Application->ErrorBoxOpen());
        EXPECT_EQ(watcher.Seen().size(), 1u);
    }
}

TEST(Dispatch, OneBoxStandsALaterFailureTakesItsPlaceAndANoteSaysWhenTheTroubleIsOver) {
    TForm form;
    auto* first = form.Make<TButton>("A", &form);
    auto* second = form.Make<TButton>("B", &form);
    first->OnClick = [](TObject*) { throw Exception("Cannot read from COM3: Input/output error"); };
    second->OnClick = [](TObject*) { throw Exception("Stop was not sent: timed out"); };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    ErrorBoxWatcher watcher(60000);
    // With no box standing the note is dropped, and the short wait gives a box opened late the
    // time to show itself.
    Application->NoteErrorOver("Nothing stands to be noted");
    QTest::qWait(20);
    EXPECT_FALSE(Application->ErrorBoxOpen()) << "a note alone opens no box";

    QTest::mouseClick(first->Widget(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() == 1; }));
    // The note goes into the standing box beside the error text, gets its full stop by the same
    // rule, and takes the error icon away.
    Application->NoteErrorOver("The line to COM3 is back");
    std::optional<ErrorBoxSeen> box = StandingErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Cannot read from COM3: Input/output error.");
    EXPECT_EQ(box->note, "The line to COM3 is back.");
    EXPECT_FALSE(box->error_icon) << "the trouble is over";

    // The new failure reuses the open box: its text is replaced, the old note is cleared and the
    // icon returns. The watcher therefore still counts one box at the end.
    QTest::mouseClick(second->Widget(), Qt::LeftButton);
    box = StandingErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Stop was not sent: timed out.");
    EXPECT_EQ(box->note, "");
    EXPECT_TRUE(box->error_icon);
    QTest::qWait(20);
    EXPECT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.MostOpenAtOnce(), 1);
}

// Execute makes the form itself, so the constructor can be given no argument and takes what to
// throw from a static member. That must be set before Execute: calling an empty std::function
// throws std::bad_function_call instead.
struct TThrowingForm : TForm {
    static constexpr const char* kFormName = "ThrowingForm";
    static inline std::function<void()> thrower;
    TThrowingForm() { thrower(); }
};

TEST(Dispatch, AnythingThrownAtStartIsShownAndTheProgramEndsWithZero) {
    for (const auto& [what, thrower] : kUnknownThrows) {
        SCOPED_TRACE(what);
        TThrowingForm::thrower = thrower;
        // The watcher has to exist before Execute, because the box comes and goes within that
        // call.
        ErrorBoxWatcher watcher(10);
        TThrowingForm* form = nullptr;
        EXPECT_EQ(Application->Execute(form), 0);
        ASSERT_EQ(watcher.Seen().size(), 1u);
        EXPECT_EQ(watcher.Seen()[0].text, "An unknown error occurred.");
    }
}

TEST(Dispatch, OneBoxAtATimeWhileTheTimerKeepsTicking) {
    TForm form;
    auto* timer = form.Make<TTimer>("T");
    timer->SetInterval(5);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        throw Exception("tick failed");
    };

    std::size_t boxes = 0;
    int ticks_at_open = 0;
    int ticks_while_open = 0;
    ErrorBoxWatcher watcher(150);
    watcher.while_open = [&] {
        // A grown count means a new box, and the ticks so far become its starting point. If the
        // first box is noticed at tick 1 and the count later stands at 30, ticks_while_open is 29.
        // It keeps its last value once the second box appears.
        if (watcher.Seen().size() != boxes) {
            boxes = watcher.Seen().size();
            ticks_at_open = ticks;
        }
        if (boxes == 1) ticks_while_open = ticks - ticks_at_open;
    };
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() >= 2; }, 10000));
    // Each tick throws, so the timer is stopped first; otherwise a further tick could open another
    // box during the wait for the last one to close.
    timer->SetEnabled(false);
    ASSERT_TRUE(WaitFor([&] { return !Application->ErrorBoxOpen(); }));

    EXPECT_EQ(watcher.MostOpenAtOnce(), 1);
    EXPECT_GE(ticks_while_open, 5) << "the timer ticks on behind the box";
    EXPECT_EQ(watcher.Seen()[0].text, "tick failed.");
    EXPECT_EQ(watcher.Seen()[1].text, "tick failed.") << "a later failure opens a new box";
}

TEST(Dispatch, AnAbortLeavesTheHandlerAndShowsNothing) {
    TForm form;
    auto* timer = form.Make<TTimer>("T");
    timer->SetInterval(5);
    int ticks = 0;
    int finished = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        // Ticks 1 to 10 abort, tick 11 fails with a message and later ones run to the end. The one
        // real failure shows that the watcher does notice boxes, so the silence of the ten aborts
        // means something.
        if (ticks <= 10) throw EAbort("already reported");
        if (ticks == 11) throw Exception("tick failed");
        ++finished;
    };

    ErrorBoxWatcher watcher;
    ASSERT_TRUE(WaitFor([&] { return ticks >= 20 && !Application->ErrorBoxOpen(); }));
    timer->SetEnabled(false);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].text, "tick failed.");
    // Eleven ticks left the handler early, so at 20 ticks 9 have finished. An abort that let the
    // handler run on would make this number larger.
    EXPECT_EQ(finished, ticks - 11);
}

}  // namespace
