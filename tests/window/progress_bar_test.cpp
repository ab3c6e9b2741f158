// The progress bar clamps what is written and shows its bar in the colour it was given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QProgressBar>
#include <QTest>

#include "platform/window/form.h"
#include "platform/window/progress_bar.h"

namespace {

class ProgressBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.SetClientSize(200, 40);
        bar->SetBounds(10, 10, 150, 17);
        bar->SetRange(0, 100);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }

    // The colour in the middle of the filled part of a full bar.
    QColor FilledColour() {
        bar->SetPosition(bar->Max());
        const QImage image = bar->Widget()->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    TForm form;
    TProgressBar* bar = form.Make<TProgressBar>("PB", &form);
};

bool Near(const QColor& a, const QColor& b, int tolerance = 0) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(ProgressBarTest, WrittenPositionIsClampedToTheRange) {
    struct Case {
        int min, max, written, read_back;
    };
    for (const Case& c : std::vector<Case>{{0, 100, 79, 79},
                                           {0, 100, 150, 100},
                                           {0, 100, -5, 0},
                                           {0, 60, 99, 60},
                                           {0, 700, 999, 700},
                                           {0, 1000, 1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " <- " << c.written);
        bar->SetRange(c.min, c.max);
        bar->SetPosition(c.written);
        EXPECT_EQ(bar->Position(), c.read_back);
    }
}

TEST_F(ProgressBarTest, ShowsNoTextAndAnEmptyBarAtZero) {
    const auto* qt_bar = static_cast<QProgressBar*>(bar->Widget());
    EXPECT_FALSE(qt_bar->isTextVisible());
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->Widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(ProgressBarTest, BarTakesTheColourGivenAsBgrAndDefaultsToHighlight) {
    EXPECT_FALSE(bar->BarColor().has_value());
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    EXPECT_TRUE(Near(FilledColour(), highlight)) << FilledColour().name().toStdString();

    for (TColor colour : {RGB(255, 0, 0), RGB(0, 128, 64), RGB(128, 128, 255), RGB(0, 166, 83)}) {
        bar->SetBarColor(colour);
        EXPECT_EQ(bar->BarColor(), colour);
        const QColor expected(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        EXPECT_TRUE(Near(FilledColour(), expected))
            << FilledColour().name().toStdString() << " for " << expected.name().toStdString();
    }
}

TEST(Colours, RgbPacksAs0x00BBGGRR) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(0x00563412u), 0x12);
    EXPECT_EQ(GetGValue(0x00563412u), 0x34);
    EXPECT_EQ(GetBValue(0x00563412u), 0x56);
}

}  // namespace
