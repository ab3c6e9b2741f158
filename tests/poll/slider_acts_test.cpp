// Only a deliberate act moves a slider, and none moves it relative to a position the generator
// never gave. The real window, timer and poll cycle against a generator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>

#include "link/frames.h"
#include "platform/window/page_control.h"
#include "tests/sets/set_window.h"
#include "tests/support/panel_control.h"

namespace {

std::map<std::string, std::string> Generator() {
    auto replies = TunedGenerator(35000);
    replies[std::string(query_version)] = "#02SR014\r";
    return replies;
}

QRect Handle(QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

QSlider* Slider(const char* name) {
    return static_cast<QSlider*>(Control<TTrackBar>(name)->Widget());
}

// A click beside the thumb, on the side away from it.
void ClickBeside(QSlider* slider) {
    const QRect handle = Handle(slider);
    const int x = handle.center().x() > slider->width() / 2 ? 3 : slider->width() - 3;
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, slider->height() / 2));
}

void WheelNotch(QSlider* slider) {
    const QPoint at = Handle(slider).center();
    QWheelEvent event(QPointF(at), QPointF(slider->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &event);
}

class SliderActs : public SetWindow {
  public:
    using SetWindow::Type;

  protected:
    void ConnectAndRead() {
        Connect();
        ASSERT_TRUE(RunUntilStep(15));
        MainForm->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
    }
    std::string Note() const { return Control<TLabel>("Lnote")->Caption(); }
};

// The power reply never comes: the slider stands at the layout's 100, not at the generator's
// value. A click beside its thumb writes nothing and says why; a drag to a shown value, or a
// value typed, goes out as it stands.
struct PowerAct {
    const char* name;
    std::function<void(SliderActs&)> act;
};

class PowerReplyLost : public SliderActs, public ::testing::WithParamInterface<PowerAct> {};

TEST_P(PowerReplyLost, AClickBesideTheThumbSaysWhyAndTheOperatorsValueGoesOut) {
    replies = Generator();
    replies.erase(std::string(query_p));
    ConnectAndRead();
    TTrackBar* power = Control<TTrackBar>("TBpower");
    ASSERT_EQ(power->Position(), 100);
    EXPECT_FALSE(power->Confirmed());
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "waiting.......");

    ClickBeside(Slider("TBpower"));
    EXPECT_EQ(power->Position(), 100);
    EXPECT_EQ(Note(),
              "Power not moved: the slider does not stand at the generator's value (the generator "
              "has not answered since the line was opened). Drag the thumb or type the value into "
              "the box.");
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{});

    GetParam().act(*this);
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{set_frame(5, 'p', power->Position())});
    EXPECT_EQ(power->Position(), 80);
    EXPECT_TRUE(power->Confirmed());
}

INSTANTIATE_TEST_SUITE_P(
    Acts, PowerReplyLost,
    ::testing::Values(
        PowerAct{"typed", [](SliderActs& t) { t.Type(Control<TEdit>("Epower"), "80"); }},
        PowerAct{"dragged",
                 [](SliderActs&) {
                     QSlider* slider = Slider("TBpower");
                     const QPoint grip = Handle(slider).center();
                     QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grip);
                     // Towards 80 until the slider shows it, as the operator watches it.
                     for (int x = grip.x(); x > 0 && slider->value() > 80; --x)
                         QTest::mouseMove(slider, QPoint(x, grip.y()));
                     QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier,
                                         QPoint(QCursor::pos().x(), grip.y()));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A version code garbled in one digit counts for nothing: the range is the one of the code read
// the same twice.
TEST_F(SliderActs, AVersionCodeGarbledOnceNarrowsNoRange) {
    replies = Generator();
    std::vector<std::string> codes = {"#02SR016\r", "#02SR014\r", "#02SR014\r"};
    respond = [&](const std::string& frame) -> std::string {
        if (frame == query_version && !codes.empty()) {
            const std::string code = codes.front();
            codes.erase(codes.begin());
            return code;
        }
        const auto it = replies.find(frame);
        return it == replies.end() ? std::string() : it->second;
    };
    ConnectAndRead();
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR014");
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Min(), 27700);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Max(), 51800);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "35000  Hz");

    EXPECT_TRUE(Control<TTrackBar>("TBfreq")->Confirmed());
}

// A code never read the same twice gives no range, and a frequency clamped into the layout's
// range refuses a click beside the thumb.
TEST_F(SliderActs, ACodeNeverReadTheSameTwiceAppliesNoRangeAndAClampedSliderRefusesAClick) {
    replies = Generator();
    replies[std::string(query_f)] = ValueReply('f', 45000);
    int asked = 0;
    respond = [&](const std::string& frame) -> std::string {
        if (frame == query_version) return ++asked % 2 ? "#02SR016\r" : "#02SR014\r";
        const auto it = replies.find(frame);
        return it == replies.end() ? std::string() : it->second;
    };
    ConnectAndRead();
    TTrackBar* freq = Control<TTrackBar>("TBfreq");
    EXPECT_EQ(freq->Max(), 40560) << "the layout's range: no code counted";
    EXPECT_EQ(freq->Position(), 40560);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "45000 Hz > 40560");
    EXPECT_FALSE(freq->Confirmed());
    ClickBeside(Slider("TBfreq"));
    EXPECT_EQ(freq->Position(), 40560);
    EXPECT_EQ(Note().rfind("Frequency not moved: ", 0), 0u) << Note();
    EXPECT_NE(Note().find("45000 Hz lies outside"), std::string::npos) << Note();
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{});
}

// In German the note is German, the parameter's caption and the reason with the generator's
// value in it too.
TEST_F(SliderActs, ARefusedMoveIsToldInTheWindowsLanguage) {
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    replies = Generator();
    replies[std::string(query_f)] = ValueReply('f', 55000);
    ConnectAndRead();
    ASSERT_FALSE(Control<TTrackBar>("TBfreq")->Confirmed());
    ClickBeside(Slider("TBfreq"));
    const std::string note = Note();
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(note,
              "Frequenz nicht verstellt: Der Regler steht nicht auf dem Generatorwert (55000 Hz "
              "liegt au\u00dferhalb des Reglerbereichs). Den Reglerknopf ziehen oder den Wert ins "
              "Feld eingeben.");
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{});
}

TEST_F(SliderActs, TheWheelMovesOnlyTheSliderWithTheFocus) {
    replies = Generator();
    ConnectAndRead();
    QSlider* power = Slider("TBpower");
    Control<TButton>("Button2")->Widget()->setFocus();
    WheelNotch(power);
    WheelNotch(power);
    EXPECT_EQ(power->value(), 80);
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{}) << "the pointer passing over it";

    // A click on the thumb takes the focus, and sends the value it stands at.
    QTest::mouseClick(power, Qt::LeftButton, Qt::NoModifier, Handle(power).center());
    ASSERT_TRUE(power->hasFocus());
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{"#05p00080\r"});
    WheelNotch(power);
    EXPECT_NE(power->value(), 80);
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{set_frame(5, 'p', power->value())});
}

TEST_F(SliderActs, ThePageKeysChangeThePageWhereverTheFocusIsAndMoveNoSlider) {
    replies = Generator();
    ConnectAndRead();
    TPageControl* pages = Control<TPageControl>("PageControl1");
    ASSERT_EQ(pages->ActivePage()->Name(), "Control");
    Slider("TBpower")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage()->Name(), "Sweeping");
    EXPECT_EQ(Slider("TBpower")->value(), 80);

    Slider("TBpwmr")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage()->Name(), "Control");
    EXPECT_EQ(Slider("TBpwmr")->value(), 40);

    // From a button of the right-hand column, outside the pages.
    Control<TButton>("Button2")->Widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage()->Name(), "Sweeping");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->ActivePage()->Name(), "Control");
    EXPECT_EQ(NextWriteStep(), std::vector<std::string>{});
}

}  // namespace
