// The eight slider handlers and the read-back on the real window, with no line.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/window/application.h"
#include "poll/generator_model.h"
#include "ui/main.h"

namespace {

class Parameters : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }
};

TEST_F(Parameters, NothingIsPendingAtStart) {
    for (char letter : parameter_letters) {
        EXPECT_FALSE(MainForm->model.pending(letter)) << letter;
        EXPECT_EQ(MainForm->model.value(letter), 0) << letter;
    }
}

TEST_F(Parameters, EachSliderStoresItsPositionMarksItPendingAndShowsIt) {
    struct Case {
        TTrackBar* slider;
        int position;
        std::int32_t* value;
        bool* pending;
        TEdit* edit;
        const char* text;
    };
    const Case cases[] = {
        {MainForm->TBfreq, 30000, &MainForm->model.freq_value, &MainForm->model.freq_pending, MainForm->Efreq, "30000  Hz"},
        {MainForm->TBpower, 80, &MainForm->model.power_value, &MainForm->model.power_pending, MainForm->Epower, "80 %"},
        {MainForm->TBpwmp, 1, &MainForm->model.pwmp_value, &MainForm->model.pwmp_pending, MainForm->Epwmp, "10 ms"},
        {MainForm->TBpwmr, 33, &MainForm->model.pwmr_value, &MainForm->model.pwmr_pending, MainForm->Epwmr, "33 %"},
        {MainForm->TBsweep, 255, &MainForm->model.sweep_value, &MainForm->model.sweep_pending, MainForm->Esweep, "255 "},
        {MainForm->Tds, 9, &MainForm->model.ds_value, &MainForm->model.ds_pending, MainForm->Eds, "9 "},
        {MainForm->TBtrr, 30, &MainForm->model.trr_value, &MainForm->model.trr_pending, MainForm->Etrr, "30 "},
        {MainForm->TBup, 4095, &MainForm->model.up_value, &MainForm->model.up_pending, MainForm->Eup, "4095 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->Name());
        c.slider->SetPosition(c.position);
        EXPECT_EQ(*c.value, c.position);
        EXPECT_TRUE(*c.pending);
        EXPECT_EQ(c.edit->Text(), c.text);
    }
    for (char letter : parameter_letters)
        EXPECT_TRUE(MainForm->model.pending(letter))
            << "each handler marks its own parameter: " << letter;
}

TEST_F(Parameters, AnOperatorsKeyAtTheEndOfTheRangeStillMarksThePendingValue) {
    ASSERT_EQ(MainForm->TBup->Position(), 0);
    QTest::keyClick(MainForm->TBup->Widget(), Qt::Key_Left);
    EXPECT_EQ(MainForm->TBup->Position(), 0);
    EXPECT_TRUE(MainForm->model.up_pending);
    EXPECT_EQ(MainForm->Eup->Text(), "0 ");
}

TEST_F(Parameters, ReadBackMarksOnlyTheSlidersItMovesAndLeavesAloneWhatDidNotAnswer) {
    GeneratorModel& model = MainForm->model;
    // power 100 and sweep 7 match their sliders; the tracking range is clamped to 30; the
    // frequency 0 lies below a slider that already stands at its minimum.
    for (auto [letter, value] : {std::pair{'p', 100}, {'s', 7}, {'r', 31}, {'w', 100}, {'m', 50},
                                 {'f', 0}})
        model.AcceptParameter(letter, value);
    // Tds and TBup got no answer in this pass: their stores hold what a move left there.
    MainForm->Tds->SetPosition(9);
    model.ds_pending = false;
    model.ds_value = 200;
    MainForm->Eds->SetText("waiting.......");
    model.FinishReadPass();
    EXPECT_FALSE(model.power_pending || model.sweep_pending || model.pwmp_pending ||
                 model.pwmr_pending || model.freq_pending);
    EXPECT_TRUE(model.trr_pending);
    EXPECT_EQ(model.trr_value, 30);
    EXPECT_EQ(model.freq_value, 0);
    EXPECT_EQ(MainForm->Efreq->Text(), "00000  Hz");
    EXPECT_EQ(MainForm->Etrr->Text(), "30 ");
    EXPECT_EQ(MainForm->Epower->Text(), "100 %");
    EXPECT_EQ(MainForm->Tds->Position(), 9) << "no answer: the slider stays";
    EXPECT_EQ(model.ds_value, 200);
    EXPECT_FALSE(model.ds_pending || model.up_pending);
    EXPECT_EQ(MainForm->Eds->Text(), "waiting.......");
}

}  // namespace
