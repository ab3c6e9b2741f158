// The smaller controls: labels that size themselves, the outlined shape, buttons pressed from
// the keyboard, the edit box's keys, focus and changes, the timer on the real event loop, and
// transparent pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "platform/window/shape.h"
#include "platform/window/timer.h"
#include "tests/support/window_support.h"

namespace {

// Drives the controls on a real, shown form: a test makes what it needs with Make, acts through
// the setters or through Qt key and mouse events, and reads the outcome from the control, from the
// Qt widget beneath it or from grabbed pixels. Handlers count or record what reaches them, so a
// test can also prove that an event did not come.
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.SetClientSize(300, 200);
        form.Show();
        // A failed assertion here makes gtest skip the test body. Exposed means only visible, so
        // the edit box tests also wait for the window to become active before they rely on focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }
    TForm form;
};

TEST_F(ControlsTest, LabelFollowsItsTextAndKeepsItsLeftEdge) {
    auto* label = form.Make<TLabel>("L", &form);
    // Centring is the case that could shift the label: if growth were shared between both sides,
    // the left edge would fall below 118 as the text gets longer.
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

// A long text ends in an ellipsis within its room and stays whole in the tip and for a screen
// reader; a text that fits has no tip.
TEST_F(ControlsTest, LabelCutsALongTextShortAndItsTipHoldsItWhole) {
    auto* label = form.Make<TLabel>("L", &form);
    // The QLabel is read directly because Caption gives the whole text even when the drawn one is
    // cut.
    const auto* widget = static_cast<const QLabel*>(label->Widget());
    // Room for the short text in whatever font the system gives.
    const int room = widget->fontMetrics().horizontalAdvance("no such device") + 4;
    label->SetElideWidth(room);
    const std::string whole =
        "Cannot open /dev/ttyS0: in use by minicom (PID 812, lock file "
        "/run/lock/LCK..ttyS0)";
    label->SetCaption(whole);
    EXPECT_EQ(label->Caption(), whole);
    EXPECT_LE(label->Width(), room);
    EXPECT_TRUE(widget->text().endsWith(QChar(0x2026))) << widget->text().toStdString();
    EXPECT_EQ(widget->toolTip().toStdString(), whole);
    EXPECT_EQ(widget->accessibleName().toStdString(), whole);
    // The room was measured from this very text, so it fits uncut, and the tip left by the long
    // text has to be cleared.
    label->SetCaption("no such device");
    EXPECT_EQ(widget->text().toStdString(), "no such device");
    EXPECT_TRUE(widget->toolTip().isEmpty());
}

// Counts the layout passes a widget is asked for.
class LayoutRequests : public QObject {
  public:
    explicit LayoutRequests(QWidget* widget) { widget->installEventFilter(this); }
    // Layout requests are posted events, so pending events are run first to let them arrive. The
    // count is reset as it is returned, so a call covers only the time since the one before.
    int Taken() {
        QCoreApplication::processEvents();
        return std::exchange(count_, 0);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::LayoutRequest;
        // Returning false passes the event on; true would swallow the layout pass being counted.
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
    // Discards the requests caused by making and placing the label, so the next count belongs to
    // the new caption alone.
    requests.Taken();
    const int width = label->Width();
    // The same two digits in another order, so the width should not depend on the font.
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
    // With a pen of 3, columns 0 to 2 are outline and the fill starts at column 3. Together with
    // the last pixel, (72, 16), this shows the outline lying inside the 73 by 17 bounds.
    EXPECT_EQ(image.pixelColor(2, 8), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(3, 8), QColor(128, 0, 128));
    EXPECT_EQ(image.pixelColor(36, 8), QColor(128, 0, 128));
    EXPECT_EQ(image.pixelColor(72, 16), QColor(128, 128, 128));

    // Yellow also settles the colour order: purple and grey look the same with red and blue
    // swapped, while yellow would turn to cyan.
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
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tried.
    QTest::keyClick(button->Widget(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(button->Widget(), Qt::Key_Enter);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(button->Widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(button->Widget(), Qt::Key_A);
    EXPECT_EQ(clicks, 3);
}

// What the operator does in an edit box reaches its events; a key taken goes no further, and
// a write of the program clears what was typed.
TEST_F(ControlsTest, EditBoxTellsItsKeysAndItsChanges) {
    auto* edit = form.Make<TEdit>("E", &form);
    edit->SetBounds(10, 10, 100, 20);
    std::string keys;
    std::vector<std::pair<std::string, bool>> changes;  // the text, and whether typed
    edit->OnKeyPress = [&](TObject* sender, char& key) {
        EXPECT_EQ(sender, edit);
        // Whatever is not Enter is recorded as escape, so a digit reaching this event would spoil
        // the expected string.
        keys += key == '\r' ? "enter " : "escape ";
        // Setting the key to zero takes it. Escape is left as it came.
        if (key == '\r') key = 0;
    };
    edit->OnChange = [&](TObject*) { changes.emplace_back(edit->Text(), edit->Modified()); };
    int returns = 0;
    // The line edit emits returnPressed from its own key handling, so a count of zero proves that
    // Enter was stopped before it got there.
    QObject::connect(static_cast<QLineEdit*>(edit->Widget()), &QLineEdit::returnPressed,
                     [&] { ++returns; });

    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    edit->Widget()->setFocus();
    QTest::keyClicks(edit->Widget(), "42");
    EXPECT_TRUE(edit->Modified());
    QTest::keyClick(edit->Widget(), Qt::Key_Return);
    QTest::keyClick(edit->Widget(), Qt::Key_Enter);
    QTest::keyClick(edit->Widget(), Qt::Key_Escape);
    EXPECT_EQ(keys, "enter enter escape ");
    EXPECT_EQ(returns, 0) << "a key taken goes no further";

    edit->SetText("42");
    EXPECT_FALSE(edit->Modified()) << "a write of the same text clears the typing";
    edit->SetText("7 %");
    // Three entries, not four: writing "42" over "42" clears Modified but raises no OnChange.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{
                           {"4", true}, {"42", true}, {"7 %", false}}));
}

// Another window taking the focus is no exit from an edit box; another control of its window is.
TEST_F(ControlsTest, EditBoxIsLeftOnlyForAnotherControlOfItsWindow) {
    auto* edit = form.Make<TEdit>("E", &form);
    edit->SetBounds(10, 10, 100, 20);
    auto* other = form.Make<TButton>("B", &form);
    other->SetBounds(10, 40, 75, 25);
    int exits = 0;
    edit->OnExit = [&](TObject*) { ++exits; };
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    edit->Widget()->setFocus();

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Qt takes the focus from the box here too, because its window is no longer active, yet that
    // must not count as an exit.
    EXPECT_EQ(exits, 0);
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    // The box has the focus again without a click, so the click on the button is a true departure
    // and the only exit counted.
    ASSERT_TRUE(edit->Widget()->hasFocus());
    QTest::mouseClick(other->Widget(), Qt::LeftButton);
    EXPECT_EQ(exits, 1);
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
    // Waiting for three ticks shows that the timer repeats and needs no SetEnabled call to start.
    ASSERT_TRUE(WaitFor([&] { return ticks >= 3; }));
    timer->SetEnabled(false);
    const int stopped_at = ticks;
    // 60 ms is three intervals of 20 ms, long enough for a timer still running to show itself.
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped_at);
}

TEST_F(ControlsTest, TransparentPictureLeavesItsBottomLeftColourUndrawn) {
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The temporary painter ends with this statement, which releases the image before it is saved.
    // Red covers columns 5 to 14 and rows 2 to 6, so the bottom-left pixel stays white.
    QPainter(&picture).fillRect(5, 2, 10, 5, Qt::red);
    const QString path = QDir::temp().filePath("quorvane-picture-test.png");
    ASSERT_TRUE(picture.save(path));

    auto* image = form.Make<TImage>("I", &form);
    // The control is larger than the 20 by 10 picture, so (25, 15) lies outside the picture but
    // inside the control.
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
    // The same pixel was white while opaque; it matches the bottom-left colour, so the form now
    // shows through.
    EXPECT_EQ(shown.pixelColor(1, 1), background);
    EXPECT_EQ(shown.pixelColor(8, 4), QColor(Qt::red));
    QFile::remove(path);
}

}  // namespace
