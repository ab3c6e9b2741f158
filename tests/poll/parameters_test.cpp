// The eight slider handlers and the read-back on the real window, with no line.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/window/application.h"
#include "poll/generator_model.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

namespace {

// The window is built anew before each test body and no port is opened, so a value reaches the
// model through a slider handler or a direct call on the model.
class Parameters : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        // Events run here until the window is exposed, which the simulated key clicks depend on. A
        // failure in SetUp skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }
};

TEST_F(Parameters, NothingIsPendingAtStart) {
    for (char letter : parameter_letters) {
        EXPECT_FALSE(MainForm->model.pending(letter)) << letter;
        // A store starts at 0 whatever its slider shows: for the frequency, 0 lies below the
        // slider's lower end of 21435, so nothing has been copied from the sliders yet.
        EXPECT_EQ(MainForm->model.value(letter), 0) << letter;
    }
}

TEST_F(Parameters, EachSliderHandsItsPositionToTheModelWhichShowsIt) {
    struct Case {
        char letter;
        TTrackBar* slider;
        int position;
        TEdit* edit;
        const char* text;
    };
    const Case cases[] = {
        {'f', Control<TTrackBar>("TBfreq"), 30000, Control<TEdit>("Efreq"), "30000  Hz"},
        {'p', Control<TTrackBar>("TBpower"), 80, Control<TEdit>("Epower"), "80 %"},
        {'w', Control<TTrackBar>("TBpwmp"), 1, Control<TEdit>("Epwmp"), "10 ms"},
        {'m', Control<TTrackBar>("TBpwmr"), 33, Control<TEdit>("Epwmr"), "33 %"},
        {'s', Control<TTrackBar>("TBsweep"), 255, Control<TEdit>("Esweep"), "255 "},
        {'d', Control<TTrackBar>("Tds"), 9, Control<TEdit>("Eds"), "9 "},
        {'r', Control<TTrackBar>("TBtrr"), 30, Control<TEdit>("Etrr"), "30 "},
        {'u', Control<TTrackBar>("TBup"), 4095, Control<TEdit>("Eup"), "4095 "},
    };
    const GeneratorModel& model = MainForm->model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->Name());
        // A move made by code passes through the same handler as the operator's, so it marks the
        // value pending too. The PWM period counts in tens of milliseconds: position 1 is stored
        // as 1 and shown as "10 ms".
        c.slider->SetPosition(c.position);
        EXPECT_EQ(model.value(c.letter), c.position);
        EXPECT_EQ(model.position(c.letter), c.position);
        EXPECT_TRUE(model.pending(c.letter));
        EXPECT_EQ(c.edit->Text(), c.text);
    }
}

TEST_F(Parameters, AnOperatorsKeyAtTheEndOfTheRangeStillMarksThePendingValue) {
    ASSERT_EQ(Control<TTrackBar>("TBup")->Position(), 0);
    // The slider already stands at 0 and cannot go lower, so the mark must not depend on a changed
    // position.
    QTest::keyClick(Control<TTrackBar>("TBup")->Widget(), Qt::Key_Left);
    EXPECT_EQ(Control<TTrackBar>("TBup")->Position(), 0);
    EXPECT_TRUE(MainForm->model.pending('u'));
    EXPECT_EQ(Control<TEdit>("Eup")->Text(), "0 ");
}

TEST_F(Parameters, ReadBackShowsWhatAnsweredMarksNothingAndLeavesAloneWhatDidNotAnswer) {
    GeneratorModel& model = MainForm->model;
    // power 100 and sweep 7 match their sliders; PWM ratio 40 moves its slider; the tracking
    // range 31 lies above its range and the frequency 0 below it.
    for (auto [letter, value] :
         {std::pair{'p', 100}, {'s', 7}, {'r', 31}, {'w', 100}, {'m', 40}, {'f', 0}})
        model.AcceptParameter(letter, value);
    // Tds and TBup got no answer in this pass: their stores hold what a move left there.
    Control<TTrackBar>("Tds")->SetPosition(9);
    // The move to 9 left a pending mark. Reporting it as written clears the mark and keeps the
    // value 9, so a mark found after the pass could come from the pass alone.
    model.WroteParameter('d');
    Control<TEdit>("Eds")->SetText("waiting.......");
    // This step carries the accepted answers to the sliders and boxes. Moving the PWM ratio's
    // slider to 40 must leave no pending mark, although SetPosition on its own would set one.
    model.FinishReadPass();
    for (char letter : parameter_letters)
        EXPECT_FALSE(model.pending(letter)) << letter;
    EXPECT_EQ(Control<TTrackBar>("TBpwmr")->Position(), 40);
    EXPECT_EQ(Control<TEdit>("Epwmr")->Text(), "40 %");
    EXPECT_EQ(Control<TTrackBar>("TBtrr")->Position(), 30) << "the slider stops at its end";
    EXPECT_EQ(model.value('r'), 31) << "the generator's value stays";
    EXPECT_EQ(Control<TEdit>("Etrr")->Text(), "31 > 30");
    // The answer 0 stops the slider at its lower end, 21435, while the store keeps the 0 and the
    // box names the end that was passed.
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), 21435);
    EXPECT_EQ(model.value('f'), 0);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "0 Hz < 21435");
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "100 %");
    EXPECT_EQ(Control<TTrackBar>("Tds")->Position(), 9) << "no answer: the slider stays";
    EXPECT_EQ(model.value('d'), 9);
    EXPECT_EQ(Control<TEdit>("Eds")->Text(), "waiting.......");

    // The operator takes it from there: the slider's value is written as any move is.
    QTest::keyClick(Control<TTrackBar>("TBtrr")->Widget(), Qt::Key_Right);
    // The slider was already at 30, its upper end, yet the key replaces the stored 31 with the
    // slider's 30 and marks it for writing.
    EXPECT_TRUE(model.pending('r'));
    EXPECT_EQ(model.value('r'), 30);
    EXPECT_EQ(Control<TEdit>("Etrr")->Text(), "30 ");
}

}  // namespace
