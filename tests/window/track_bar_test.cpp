// The slider's contract: clamping, refused bounds, OnChange inside every write that moves
// the position, on every notification of the operator's use and once more at its end.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "platform/core/exception.h"
#include "platform/window/form.h"
#include "platform/window/track_bar.h"

namespace {

// Drives one slider through program writes and through synthesised mouse, wheel and key input, and
// compares what its handler reported with what was expected. The fixture's handler appends the
// position to seen at each call, so the vector shows both how often it ran and with what value.
// SetUp runs before each test and leaves the range 0 to 100 at position 50. Tests that need the
// focus or the thumb's place show the form first. The parameterised suite at the end reuses the
// fixture with the slider unconfirmed and sorts acts into those that move it and those refused.
class TrackBarTest : public ::testing::Test {
  public:
    void SetUp() override {
        form.SetClientSize(200, 60);
        bar->SetBounds(8, 8, 150, 33);
        bar->SetMax(100);
        bar->SetMin(0);
        bar->SetPosition(50);
        // Attached after the writes above, so that seen is still empty when a test begins.
        bar->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, bar);
            seen.push_back(bar->Position());
        };
    }

    // Returns void because ASSERT_TRUE can only be used in a void function. The focus is asked for
    // once the window is exposed.
    void ShowAndFocus() {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        bar->Widget()->setFocus();
    }

    // The cast is unchecked and holds only while the widget behind the bar is a QSlider.
    QSlider* Slider() const { return static_cast<QSlider*>(bar->Widget()); }

    QPoint HandleCentre() const { return HandleRect().center(); }

    // Asks the style where it puts the thumb. The option is filled by hand because QSlider's own
    // initStyleOption is protected. The answer follows the current position, so a rectangle taken
    // before a move is stale after it.
    QRect HandleRect() const {
        QStyleOptionSlider option;
        option.initFrom(Slider());
        option.orientation = Qt::Horizontal;
        option.minimum = Slider()->minimum();
        option.maximum = Slider()->maximum();
        option.sliderPosition = Slider()->sliderPosition();
        option.sliderValue = Slider()->value();
        option.tickPosition = Slider()->tickPosition();
        option.subControls = QStyle::SC_SliderHandle;
        return Slider()->style()->subControlRect(QStyle::CC_Slider, &option,
                                                 QStyle::SC_SliderHandle, Slider());
    }

    // held is the button state after the event: left for a press or a drag move, none for a
    // release. A move is caused by no button, hence NoButton there. sendEvent delivers at once, so
    // any handler has run when this returns.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(Slider()->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(Slider(), &event);
    }

    // One notch of the wheel over the slider.
    void Wheel() {
        const QPoint at = HandleCentre();
        // The angle is in eighths of a degree: 120 is 15 degrees, one notch of a common wheel. The
        // pixel delta stays empty.
        QWheelEvent event(QPointF(at), QPointF(Slider()->mapToGlobal(at)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Slider(), &event);
    }

    // Must stay declared before bar, whose initialiser calls Make on it: members are built in
    // order of declaration.
    TForm form;
    TTrackBar* bar = form.Make<TTrackBar>("TB", &form);
    std::vector<int> seen;
};

// One write and the whole state expected after it. value is the argument passed; position, min and
// max are what must be read back; an empty handler_saw means the handler must not run.
struct Write {
    const char* what;
    enum { Position, Min, Max } target;
    int value;
    int position, min, max;
    std::vector<int> handler_saw;
};

TEST_F(TrackBarTest, ProgramWritesClampRefuseAndNotifyOnlyWhenMoved) {
    // Each row starts from range 0..100 at position 50.
    const std::vector<Write> rows = {
        {"same position", Write::Position, 50, 50, 0, 100, {}},
        {"new position", Write::Position, 60, 60, 0, 100, {60}},
        {"above max clamps", Write::Position, 500, 100, 0, 100, {100}},
        {"below min clamps", Write::Position, -3, 0, 0, 100, {0}},
        {"max below position pulls it", Write::Max, 40, 40, 0, 40, {40}},
        {"max above position", Write::Max, 80, 50, 0, 80, {}},
        {"min above position pushes it", Write::Min, 60, 60, 60, 100, {60}},
        {"min above max refused", Write::Min, 101, 50, 0, 100, {}},
        {"max below min refused", Write::Max, -1, 50, 0, 100, {}},
        {"min equal to max accepted", Write::Min, 100, 100, 100, 100, {100}},
        {"max equal to min accepted", Write::Max, 0, 0, 0, 0, {0}},
    };
    for (const Write& row : rows) {
        SCOPED_TRACE(row.what);
        // The handler is set aside during the reset, so going back to 50 from the previous row's
        // position is not recorded.
        auto handler = bar->OnChange;
        bar->OnChange = nullptr;
        bar->SetMax(100);
        bar->SetMin(0);
        // Comes after the bounds because a position is clamped to the range in force: after the
        // row that leaves 0..0, an earlier write of 50 would end at 0.
        bar->SetPosition(50);
        bar->OnChange = handler;
        seen.clear();

        switch (row.target) {
            case Write::Position:
                bar->SetPosition(row.value);
                break;
            case Write::Min:
                bar->SetMin(row.value);
                break;
            case Write::Max:
                bar->SetMax(row.value);
                break;
        }
        // The handler has run inside the write, before it returned.
        EXPECT_EQ(seen, row.handler_saw);
        EXPECT_EQ(bar->Position(), row.position);
        EXPECT_EQ(bar->Min(), row.min);
        EXPECT_EQ(bar->Max(), row.max);
        // Only the two end ticks, below the track.
        EXPECT_EQ(Slider()->tickPosition(), QSlider::TicksBelow);
        // An interval as long as the range leaves ticks at its ends only: 60..100 gives 40. The
        // row that ends at 0..0 would give 0, so 1 is the least.
        EXPECT_EQ(Slider()->tickInterval(), std::max(1, row.max - row.min));
    }
}

// The program's copy of a range and position held elsewhere: whatever it moves, no handler runs.
TEST_F(TrackBarTest, ShowTakesARangeAndPositionWithoutTheHandler) {
    bar->SetMax(100);
    bar->SetMin(0);
    bar->SetPosition(50);
    seen.clear();
    // A range wholly below the one in force, which Min and Max one by one would refuse.
    bar->Show(-30, -10, -20);
    EXPECT_EQ((std::array{bar->Min(), bar->Max(), bar->Position()}), (std::array{-30, -10, -20}));
    EXPECT_EQ(Slider()->tickInterval(), 20);
    bar->Show(-30, -10, 99);
    EXPECT_EQ(bar->Position(), -10) << "clamped into the range";
    EXPECT_TRUE(seen.empty());
}

TEST_F(TrackBarTest, HandlerExceptionReachesTheWriter) {
    bar->OnChange = [](TObject*) { throw Exception("handler failed"); };
    EXPECT_THROW(bar->SetPosition(70), Exception);
    // The position is stored before the handler runs, so the exception does not undo the write: it
    // stays at 70 and does not return to 50.
    EXPECT_EQ(bar->Position(), 70);
}

struct KeyCase {
    Qt::Key key;
    int start;
    int after;
};

TEST_F(TrackBarTest, EachKeyNotifiesThenTheReleaseNotifiesOnceMore) {
    ShowAndFocus();
    // Down and Page Down raise the position while Up and Page Up lower it, the reverse of a plain
    // QSlider. Arrows move by one, page keys by two.
    const std::vector<KeyCase> cases = {
        {Qt::Key_Right, 50, 51},
        {Qt::Key_Down, 50, 51},
        {Qt::Key_Left, 50, 49},
        {Qt::Key_Up, 50, 49},
        {Qt::Key_PageDown, 50, 52},
        {Qt::Key_PageUp, 50, 48},
        {Qt::Key_Home, 50, 0},
        {Qt::Key_End, 50, 100},
        // At a bound the key moves nothing but still notifies.
        {Qt::Key_Right, 100, 100},
        {Qt::Key_PageUp, 0, 0},
    };
    for (const KeyCase& c : cases) {
        // QTest::toString returns an array made with new[] that the caller must free.
        const std::unique_ptr<char[]> key_name(QTest::toString(c.key));
        SCOPED_TRACE(key_name.get());
        bar->SetPosition(c.start);
        // Moving to the start position may itself have run the handler.
        seen.clear();
        QTest::keyPress(Slider(), c.key);
        EXPECT_EQ(seen, std::vector<int>{c.after});
        QTest::keyRelease(Slider(), c.key);
        EXPECT_EQ(seen, (std::vector<int>{c.after, c.after}));
    }
}

TEST_F(TrackBarTest, ClickOnTheTrackStepsByTwoTowardsTheClick) {
    ShowAndFocus();
    const QPoint handle = HandleCentre();
    const QPoint right_of_handle(Slider()->width() - 4, handle.y());
    Mouse(QEvent::MouseButtonPress, right_of_handle, Qt::LeftButton);
    // Checked between press and release, to show that the step belongs to the press and the second
    // entry to the release.
    EXPECT_EQ(seen, std::vector<int>{52});
    Mouse(QEvent::MouseButtonRelease, right_of_handle, Qt::NoButton);
    EXPECT_EQ(seen, (std::vector<int>{52, 52}));

    seen.clear();
    const QPoint left_of_handle(4, handle.y());
    Mouse(QEvent::MouseButtonPress, left_of_handle, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, left_of_handle, Qt::NoButton);
    // The first click left the position at 52, so a step of two to the left gives 50, reported by
    // press and release alike.
    EXPECT_EQ(seen, (std::vector<int>{50, 50}));
}

TEST_F(TrackBarTest, AClickAnywhereBesideTheThumbActsAsOneOnTheTrack) {
    ShowAndFocus();
    const QRect thumb = HandleRect();
    const int right = Slider()->width() - 4, left = 4;
    const int top = 0, bottom = Slider()->height() - 1;
    // The rows above and below the thumb mean something only if the thumb leaves free height on
    // both sides.
    ASSERT_LT(top, thumb.top()) << "room above the thumb";
    ASSERT_GT(bottom, thumb.bottom()) << "room below the thumb, where the ticks are";
    struct Click {
        const char* where;
        QPoint at;
        std::vector<int> seen;  // from 50
    };
    const std::vector<Click> clicks = {
        {"right, above the track", {right, top}, {52, 52}},
        {"right, on the end tick", {Slider()->width() - 1, bottom}, {52, 52}},
        {"right, just below the thumb", {thumb.right() + 20, thumb.bottom() + 1}, {52, 52}},
        {"left, above the track", {left, top}, {48, 48}},
        {"left, on the end tick", {0, bottom}, {48, 48}},
        {"left, level with the thumb", {left, thumb.center().y()}, {48, 48}},
        // In the thumb's column the thumb is taken: nothing moves, the release notifies.
        {"below the thumb", {thumb.center().x(), bottom}, {50}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.where);
        // Also puts the thumb back where its rectangle was measured, on which the clicks' points
        // depend.
        bar->SetPosition(50);
        seen.clear();
        QTest::mouseClick(Slider(), Qt::LeftButton, Qt::NoModifier, click.at);
        EXPECT_EQ(seen, click.seen);
        EXPECT_EQ(bar->Position(), click.seen.front());
    }
}

TEST_F(TrackBarTest, EveryStepOfADragNotifiesAndTheReleaseOnceMore) {
    // Lowering the maximum to 10 pulls the position down from 50, which would otherwise be
    // recorded.
    bar->OnChange = nullptr;
    // Ten steps across a bar 150 wide make each less than 15 pixels or so: a move of 1 stays
    // within the step, and one of 40 leaves it.
    bar->SetMax(10);
    bar->SetPosition(5);
    bar->OnChange = [this](TObject*) { seen.push_back(bar->Position()); };
    ShowAndFocus();

    const QPoint grip = HandleCentre();
    Mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    EXPECT_TRUE(seen.empty()) << "grabbing the handle moves nothing";
    Mouse(QEvent::MouseMove, grip + QPoint(1, 0), Qt::LeftButton);  // less than one step
    Mouse(QEvent::MouseMove, grip + QPoint(40, 0), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, grip + QPoint(40, 0), Qt::NoButton);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 5) << "a step of the drag that moves nothing still notifies";
    // No exact value, since the pixels per step depend on the thumb's size in the current style.
    EXPECT_GT(seen[1], 5);
    EXPECT_EQ(seen[2], seen[1]) << "the release notifies with the position unchanged";
    EXPECT_EQ(bar->Position(), seen[2]);
}

TEST_F(TrackBarTest, TheWheelMovesOnlyASliderWithTheFocus) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    // Showing the form may have given the slider the focus.
    bar->Widget()->clearFocus();
    Wheel();
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_TRUE(seen.empty()) << "the pointer merely passing over it";
    bar->Widget()->setFocus();
    Wheel();
    EXPECT_NE(bar->Position(), 50);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), bar->Position());
}

// An act on an unconfirmed slider, and whether it moves it (true) or is refused.
struct UnconfirmedAct {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* what;
    // Takes the fixture, so that an act written outside the class can use its public helpers.
    std::function<void(TrackBarTest&)> act;
    bool moves;
};

class UnconfirmedSlider : public TrackBarTest,
                          public ::testing::WithParamInterface<UnconfirmedAct> {};

TEST_P(UnconfirmedSlider, RefusesEveryActRelativeToItsPositionAndTakesTheOthers) {
    int refused = 0;
    bar->OnRefused = [&](TObject* sender) {
        EXPECT_EQ(sender, bar);
        ++refused;
    };
    bar->SetConfirmed(false);
    ShowAndFocus();
    GetParam().act(*this);
    if (GetParam().moves) {
        EXPECT_EQ(refused, 0);
        ASSERT_FALSE(seen.empty());
        EXPECT_NE(seen.back(), 50);
    } else {
        // One refusal for the whole gesture, press and release together; the release's usual
        // notification is absent too.
        EXPECT_EQ(refused, 1);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(bar->Position(), 50);
    }
}

// A click is press and release, so both halves of the key's handling are exercised.
void Key(TrackBarTest& t, Qt::Key key) {
    QTest::keyClick(t.Slider(), key);
}

INSTANTIATE_TEST_SUITE_P(
    Acts, UnconfirmedSlider,
    ::testing::Values(
        UnconfirmedAct{"click_beside_the_thumb",
                       [](TrackBarTest& t) {
                           QTest::mouseClick(t.Slider(), Qt::LeftButton, Qt::NoModifier,
                                             QPoint(3, t.Slider()->height() / 2));
                       },
                       false},
        UnconfirmedAct{"left", [](TrackBarTest& t) { Key(t, Qt::Key_Left); }, false},
        UnconfirmedAct{"right", [](TrackBarTest& t) { Key(t, Qt::Key_Right); }, false},
        UnconfirmedAct{"page_up", [](TrackBarTest& t) { Key(t, Qt::Key_PageUp); }, false},
        UnconfirmedAct{"page_down", [](TrackBarTest& t) { Key(t, Qt::Key_PageDown); }, false},
        UnconfirmedAct{"wheel", [](TrackBarTest& t) { t.Wheel(); }, false},
        UnconfirmedAct{"thumb_let_go_where_it_was",
                       [](TrackBarTest& t) {
                           // On a confirmed slider the same click notifies once with 50; here it
                           // must count as a refusal.
                           QTest::mouseClick(t.Slider(), Qt::LeftButton, Qt::NoModifier,
                                             t.HandleCentre());
                       },
                       false},
        UnconfirmedAct{"drag",
                       [](TrackBarTest& t) {
                           // Taken once, before the press, because the thumb's centre shifts as
                           // the drag moves it.
                           const QPoint grip = t.HandleCentre();
                           t.Mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
                           t.Mouse(QEvent::MouseMove, grip + QPoint(30, 0), Qt::LeftButton);
                           t.Mouse(QEvent::MouseButtonRelease, grip + QPoint(30, 0),
                                   Qt::NoButton);
                       },
                       true},
        UnconfirmedAct{"home", [](TrackBarTest& t) { Key(t, Qt::Key_Home); }, true},
        UnconfirmedAct{"end", [](TrackBarTest& t) { Key(t, Qt::Key_End); }, true},
        UnconfirmedAct{"program_write", [](TrackBarTest& t) { t.bar->SetPosition(70); }, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
