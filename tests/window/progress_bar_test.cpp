// The progress bar clamps what is written and shows its bar in the colour it was given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>

#include "platform/window/form.h"
#include "platform/window/progress_bar.h"
#include "tests/support/window_support.h"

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
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->Widget()->focusPolicy(), Qt::NoFocus);
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // Half full: across the middle row, the bar's colour up to its end and then the groove's
    // ground alone; a text would put its own pixels in either part.
    bar->SetPosition(50);
    const QImage image = bar->Widget()->grab().toImage();
    const int middle = image.height() / 2;
    const QColor ground = image.pixelColor(image.width() * 3 / 4, middle);
    EXPECT_FALSE(Near(ground, highlight, 40));
    for (int x = 3; x < image.width() - 3; ++x) {
        const QColor pixel = image.pixelColor(x, middle);
        const bool filled = Near(pixel, highlight);
        if (x < image.width() / 2 - 2) {
            EXPECT_TRUE(filled) << x;
        } else if (x > image.width() / 2 + 2) {
            EXPECT_EQ(pixel, ground) << x;
        }
    }
    bar->SetPosition(0);
    const QImage empty = bar->Widget()->grab().toImage();
    for (int x = 3; x < empty.width() - 3; ++x)
        EXPECT_EQ(empty.pixelColor(x, middle), ground) << x;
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

// Everything the widget was asked to repaint since the last call, once pending repaints are
// done.
QRect Repainted(PaintWatch& watch) {
    QApplication::processEvents();
    const QRect all = watch.region.boundingRect();
    watch.region = QRegion();
    return all;
}

// The status column writes its bars several times a second: a write repaints the columns
// between the old and the new end of the bar and nothing else, a colour the filled part.
TEST_F(ProgressBarTest, RepaintsOnlyWhatChanges) {
    PaintWatch watch(bar->Widget());
    Repainted(watch);
    const int inner = bar->Width() - 4;  // within the groove's frame
    struct Step {
        const char* what;
        int max, position;
        std::optional<TColor> colour;
        int from, to;  // the columns repainted, as shares of the bar in per mille; equal: none
    };
    const Step steps[] = {
        {"empty to half", 100, 50, {}, 0, 500},
        {"the same again", 100, 50, {}, 0, 0},
        {"half to a quarter", 100, 25, {}, 250, 500},
        {"a new colour", 100, 25, RGB(0, 128, 64), 0, 250},
        {"the same colour again", 100, 25, RGB(0, 128, 64), 0, 0},
        {"a finer range: the end moves", 1000, 25, {}, 25, 250},
        {"back to a quarter", 1000, 250, {}, 25, 250},
        {"less than a pixel further", 1000, 252, {}, 0, 0},
        {"to the full end", 1000, 1000, {}, 250, 1000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bar->SetRange(0, step.max);
        bar->SetPosition(step.position);
        if (step.colour) bar->SetBarColor(*step.colour);
        const QRect repainted = Repainted(watch);
        if (step.from == step.to) {
            EXPECT_TRUE(repainted.isEmpty()) << repainted.x() << "+" << repainted.width();
            continue;
        }
        EXPECT_NEAR(repainted.left(), 2 + inner * step.from / 1000, 2);
        EXPECT_NEAR(repainted.right() + 1, 2 + inner * step.to / 1000, 2);
        EXPECT_LE(repainted.height(), bar->Height());
    }
}

// A run of moves repaints only the columns between the old and new ends, the rounded ends of the
// groove among them: the window then holds what drawing it afresh gives, pixel for pixel.
TEST_F(ProgressBarTest, MovesLookAsDrawnAfresh) {
    bar->SetBarColor(RGB(0, 128, 64));
    for (int position : {50, 37, 80, 55, 21, 64, 65, 30, 0, 100, 3, 97, 50}) {
        bar->SetPosition(position);
        QApplication::processEvents();
    }
    QWidget* window = form.Widget();
    EXPECT_TRUE(HeldOnScreen(*window) == DrawnAfresh(*window));
}

TEST(Colours, RgbPacksAs0x00BBGGRR) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(0x00563412u), 0x12);
    EXPECT_EQ(GetGValue(0x00563412u), 0x34);
    EXPECT_EQ(GetBValue(0x00563412u), 0x56);
}

}  // namespace
