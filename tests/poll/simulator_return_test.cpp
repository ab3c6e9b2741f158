// The real simulator hangs up and comes back on the same name as another generator: the panel
// reads it afresh and shows its version and values, and writes nothing to it.
#include <gtest/gtest.h>

#include <string>

#include <QTest>

#include "platform/window/application.h"
#include "tests/gensim/harness.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

TEST(SimulatorReturn, TheLineComesBackToAnotherGeneratorAndThePanelShowsIt) {
    Application->CreateForm(MainForm);
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    Control<TComPort>("CP")->SetReopenInterval(100);
    PtyLink name;  // the simulator makes the link itself
    gensim_test::Simulator sim({"--still", "--link", name.path(), "--hangup-after", "3",
                                "--restart=300", "--then-version", "SR016", "--then-set",
                                "p=50"});
    Control<TComboBox>("CB")->SetText(name.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([] { return Control<TEdit>("Esr")->Text() == "SR014"; }))
        << Control<TEdit>("Esr")->Text() << sim.trace();
    ASSERT_TRUE(WaitFor([] { return Control<TEdit>("Epower")->Text() == "80 %"; }))
        << Control<TEdit>("Epower")->Text();

    ASSERT_TRUE(WaitFor([] { return MainForm->model.line_is_lost(); }, 8000))
        << "the line was not lost: " << sim.trace();
    ASSERT_TRUE(WaitFor([] { return Control<TEdit>("Esr")->Text() == "SR016"; }, 8000))
        << Control<TEdit>("Esr")->Text() << sim.trace();
    ASSERT_TRUE(WaitFor([] { return Control<TEdit>("Epower")->Text() == "50 %"; }))
        << Control<TEdit>("Epower")->Text();
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "15000  Hz");
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Max(), 20000);
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(), 50);
    for (const char* box : {"Efreq", "Epower", "Esweep", "Eds", "Epwmr", "Epwmp", "Etrr", "Eup"})
        EXPECT_EQ(Control<TEdit>(box)->FontColor(), clBlack) << box << " is the generator's";

    // The read pass ran again on the new line, and no set frame went out on either line.
    const std::string trace = sim.trace();
    const auto switched = trace.find("another generator: version SR016");
    ASSERT_NE(switched, std::string::npos) << trace;
    for (const char* query : {"(version query)", "(query f)", "(query p)", "(query u)"})
        EXPECT_NE(trace.find(query, switched), std::string::npos) << query << "\n" << trace;
    EXPECT_EQ(trace.find("(set "), std::string::npos) << trace;
    Control<TComPort>("CP")->Close();
}

}  // namespace
