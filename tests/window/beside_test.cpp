// Where the error box stands beside the window: a table of window places on a screen.
#include <gtest/gtest.h>

#include "platform/window/beside.h"

namespace {

// Runs beside_window over a table of window frames against one box size and one screen. Each
// answer must match the expected corner exactly and keep the box wholly on the screen, and unless
// the window fills the screen, the box must not overlap the frame.
struct Case {
    const char* name;
    QRect frame;
    QPoint expected;
};

const QSize kBox(300, 120);
const QRect kScreen(0, 0, 1280, 800);

TEST(BesideWindow, StandsWhereItHidesNothingOfTheWindow) {
    for (const Case& c : {
             Case{"right of it", QRect(100, 77, 484, 668), QPoint(584, 77)},
             Case{"left where the right has no room", QRect(900, 77, 484, 668), QPoint(600, 77)},
             Case{"below where neither side has room", QRect(0, 0, 1100, 500), QPoint(0, 500)},
             Case{"above where nothing else has room", QRect(0, 300, 1100, 500), QPoint(0, 180)},
             Case{"its top kept on the screen", QRect(100, 750, 400, 40), QPoint(500, 680)},
             Case{"over the window only where the screen is too small", QRect(0, 0, 1280, 800),
                  QPoint(980, 0)},
         }) {
        const QPoint p = beside_window(c.frame, kBox, kScreen);
        EXPECT_EQ(p, c.expected) << c.name;
        // The last row's frame fills the screen, so overlap can't be avoided there. Its corner,
        // 1280 - 300 = 980, is what exempts it.
        if (c.expected != QPoint(980, 0)) {
            EXPECT_FALSE(QRect(p, kBox).intersects(c.frame)) << c.name;
        }
        EXPECT_TRUE(kScreen.contains(QRect(p, kBox))) << c.name;
    }
}

}  // namespace
