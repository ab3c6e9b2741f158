// The eight slider handlers and the read-back on the real window, with no line.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/window/application.h"
#include "poll/parameters.h"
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
    for (const Parameter& p : parameters) {
        EXPECT_FALSE(p.pending) << p.letter;
        EXPECT_EQ(p.value, 0) << p.letter;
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
        {MainForm->TBfreq, 30000, &freq_value, &freq_pending, MainForm->Efreq, "30000  Hz"},
        {MainForm->TBpower, 80, &power_value, &power_pending, MainForm->Epower, "80 %"},
        {MainForm->TBpwmp, 1, &pwmp_value, &pwmp_pending, MainForm->Epwmp, "10 ms"},
        {MainForm->TBpwmr, 33, &pwmr_value, &pwmr_pending, MainForm->Epwmr, "33 %"},
        {MainForm->TBsweep, 255, &sweep_value, &sweep_pending, MainForm->Esweep, "255 "},
        {MainForm->Tds, 9, &ds_value, &ds_pending, MainForm->Eds, "9 "},
        {MainForm->TBtrr, 30, &trr_value, &trr_pending, MainForm->Etrr, "30 "},
        {MainForm->TBup, 4095, &up_value, &up_pending, MainForm->Eup, "4095 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->Name());
        c.slider->SetPosition(c.position);
        EXPECT_EQ(*c.value, c.position);
        EXPECT_TRUE(*c.pending);
        EXPECT_EQ(c.edit->Text(), c.text);
    }
    for (const Parameter& p : parameters)
        EXPECT_TRUE(p.pending) << "each handler marks its own parameter: " << p.letter;
}

TEST_F(Parameters, AnOperatorsKeyAtTheEndOfTheRangeStillMarksThePendingValue) {
    ASSERT_EQ(MainForm->TBup->Position(), 0);
    QTest::keyClick(MainForm->TBup->Widget(), Qt::Key_Left);
    EXPECT_EQ(MainForm->TBup->Position(), 0);
    EXPECT_TRUE(up_pending);
    EXPECT_EQ(MainForm->Eup->Text(), "0 ");
}

TEST_F(Parameters, ReadBackMarksOnlyTheSlidersItMoves) {
    // power 100 and sweep 7 match their sliders; the tracking range is clamped to 30; the
    // frequency 0 lies below a slider that already stands at its minimum.
    power_value = 100;
    sweep_value = 7;
    trr_value = 31;
    pwmp_value = 100;
    pwmr_value = 50;
    read_back(*MainForm);
    EXPECT_FALSE(power_pending || sweep_pending || pwmp_pending || pwmr_pending || freq_pending);
    EXPECT_TRUE(trr_pending);
    EXPECT_EQ(trr_value, 30);
    EXPECT_EQ(freq_value, 0);
    EXPECT_EQ(MainForm->Efreq->Text(), "00000  Hz");
    EXPECT_EQ(MainForm->Etrr->Text(), "30 ");
    EXPECT_EQ(MainForm->Epower->Text(), "100 %");
}

}  // namespace
