// The smaller controls: labels that size themselves, the outlined shape, buttons pressed from
// the keyboard, the timer on the real event loop, and transparent pictures.
#include <gtest/gtest.h>

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "platform/window/shape.h"
#include "platform/window/timer.h"
#include "tests/support/window_support.h"

namespace {

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.SetClientSize(300, 200);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }
    TForm form;
};

TEST_F(ControlsTest, LabelFollowsItsTextAndKeepsItsLeftEdge) {
    auto* label = form.Make<TLabel>("L", &form);
    label->SetAlignment(TAlignment::taCenter);
    label->SetCaption("what");
    label->SetPosition(118, 8);
    const int short_width = label->Width();
    label->SetCaption("no connection");
    EXPECT_EQ(label->Left(), 118);
    EXPECT_EQ(label->Top(), 8);
    EXPECT_GT(label->Width(), short_width);
    label->SetCaption("on");
    EXPECT_EQ(label->Left(), 118);
    EXPECT_LT(label->Width(), short_width);
    EXPECT_EQ(label->Caption(), "on");
}

// Counts the layout passes a widget is asked for.
class LayoutRequests : public QObject {
  public:
    explicit LayoutRequests(QWidget* widget) { widget->installEventFilter(this); }
    int Taken() {
        QCoreApplication::processEvents();
        return std::exchange(count_, 0);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::LayoutRequest;
        return false;
    }

  private:
    int count_ = 0;
};

// The run-state label gets a new text on many status replies: one of the same size asks its
// window for no layout pass.
TEST_F(ControlsTest, LabelTextOfTheSameSizeAsksForNoLayoutPass) {
    auto* label = form.Make<TLabel>("L", &form);
    label->SetCaption("12");
    label->SetPosition(10, 10);
    LayoutRequests requests(form.Widget());
    requests.Taken();
    const int width = label->Width();
    label->SetCaption("21");
    EXPECT_EQ(requests.Taken(), 0);
    EXPECT_EQ(label->Caption(), "21");
    EXPECT_EQ(label->Width(), width);
    label->SetCaption("2112");
    EXPECT_GT(label->Width(), width);
}

TEST_F(ControlsTest, ShapeIsFilledInsideAThreePixelOutline) {
    auto* shape = form.Make<TShape>("Sh", &form);
    shape->SetBounds(10, 10, 73, 17);
    shape->SetBrushColor(clPurple);
    shape->SetPen(clGray, 3);
    QImage image = shape->Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(2, 8), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(3, 8), QColor(128, 0, 128));
    EXPECT_EQ(image.pixelColor(36, 8), QColor(128, 0, 128));
    EXPECT_EQ(image.pixelColor(72, 16), QColor(128, 128, 128));

    shape->SetBrushColor(RGB(255, 255, 0));
    image = shape->Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(36, 8), QColor(255, 255, 0));
}

TEST_F(ControlsTest, FocusedButtonIsPressedByEnterAndBySpace) {
    auto* button = form.Make<TButton>("B", &form);
    button->SetBounds(10, 10, 75, 25);
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    button->Widget()->setFocus();
    QTest::keyClick(button->Widget(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(button->Widget(), Qt::Key_Enter);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(button->Widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(button->Widget(), Qt::Key_A);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, TimerTicksOnTheEventLoopFromCreation) {
    auto* timer = form.Make<TTimer>("T");
    timer->SetInterval(20);
    int ticks = 0;
    timer->OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, timer);
        ++ticks;
    };
    EXPECT_TRUE(timer->Enabled());
    ASSERT_TRUE(WaitFor([&] { return ticks >= 3; }));
    timer->SetEnabled(false);
    const int stopped_at = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped_at);
}

TEST_F(ControlsTest, TransparentPictureLeavesItsBottomLeftColourUndrawn) {
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(5, 2, 10, 5, Qt::red);
    const QString path = QDir::temp().filePath("quorvane-picture-test.png");
    ASSERT_TRUE(picture.save(path));

    auto* image = form.Make<TImage>("I", &form);
    image->SetBounds(0, 0, 30, 20);
    EXPECT_TRUE(image->Empty());
    ASSERT_TRUE(image->LoadFromFile(path.toStdString()));
    EXPECT_FALSE(image->Empty());

    const QColor background = form.Widget()->palette().color(QPalette::Window);
    QImage shown = form.Widget()->grab(QRect(0, 0, 30, 20)).toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white)) << "opaque: drawn as it is";
    EXPECT_EQ(shown.pixelColor(25, 15), background) << "beyond the picture: the parent";

    image->SetTransparent(true);
    shown = form.Widget()->grab(QRect(0, 0, 30, 20)).toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), background);
    EXPECT_EQ(shown.pixelColor(8, 4), QColor(Qt::red));
    QFile::remove(path);
}

}  // namespace
