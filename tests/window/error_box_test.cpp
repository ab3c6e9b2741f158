// Exceptions escaping a handler are caught around that one event and shown in one modal
// error box at a time, while the timer keeps ticking behind it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/core/exception.h"
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/timer.h"
#include "tests/support/window_support.h"

namespace {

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

TEST(Dispatch, ButtonHandlerExceptionIsShownAndTheProgramGoesOn) {
    TForm form;
    auto* button = form.Make<TButton>("B", &form);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        if (++clicks == 1) throw Exception("Frame rejected");
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    ErrorBoxWatcher watcher;
    QTimer::singleShot(0, [&] { QTest::mouseClick(button->Widget(), Qt::LeftButton); });
    ASSERT_TRUE(
        WaitFor([&] { return watcher.Seen().size() == 1 && !Application->ErrorBoxOpen(); }));

    const ErrorBoxSeen& box = watcher.Seen()[0];
    EXPECT_EQ(box.title, Application->Title());
    EXPECT_EQ(box.text, "Frame rejected.");
    EXPECT_TRUE(box.error_icon);
    EXPECT_TRUE(box.only_ok_button);
    EXPECT_TRUE(box.modal);

    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(watcher.Seen().size(), 1u);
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
        if (watcher.Seen().size() != boxes) {
            boxes = watcher.Seen().size();
            ticks_at_open = ticks;
        }
        if (boxes == 1) ticks_while_open = ticks - ticks_at_open;
    };
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() >= 2; }, 10000));
    timer->SetEnabled(false);
    ASSERT_TRUE(WaitFor([&] { return !Application->ErrorBoxOpen(); }));

    EXPECT_EQ(watcher.MostOpenAtOnce(), 1);
    EXPECT_GE(ticks_while_open, 5) << "the timer ticks on behind the box";
    EXPECT_EQ(watcher.Seen()[0].text, "tick failed.");
    EXPECT_EQ(watcher.Seen()[1].text, "tick failed.") << "a later failure opens a new box";
}

}  // namespace
