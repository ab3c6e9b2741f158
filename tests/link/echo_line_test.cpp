// The real window, its timer and poll cycle against the real simulator playing an echoing
// two-wire RS-485 adapter: the boxes fill, the status goes on, the operator is told once what
// the line does, and nothing is written to the generator on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QTest>

#include "platform/window/application.h"
#include "tests/gensim/harness.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

TEST(EchoLine, ThePanelWorksOnAnEchoingLineAndSaysSoOnce) {
    gensim_test::Simulator simulator({"--echo", "--still", "--set", "f=30000"});
    Application->CreateForm(MainForm);
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    ErrorBoxWatcher boxes;
    struct Events : ModelObserver {
        std::vector<std::string> told;
        void LineEchoes() override { told.push_back("line_echoes"); }
    } echoes;
    MainForm->model.Observe(&echoes);

    Control<TComboBox>("CB")->SetText(simulator.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    ASSERT_TRUE(Control<TComPort>("CP")->Connected());

    // The read pass and a few status replies after it.
    ASSERT_TRUE(WaitFor([] { return Control<TEdit>("Esr")->Text() == "SR014"; }, 5000))
        << "version box: " << Control<TEdit>("Esr")->Text();
    ASSERT_TRUE(WaitFor(
        [] { return Control<TEdit>("Ephase")->Text().find("waiting") == std::string::npos; },
        5000))
        << Control<TEdit>("Ephase")->Text();
    QTest::qWait(1500);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), 30000) << "the frequency read back";
    EXPECT_FALSE(MainForm->model.line_is_lost());

    const auto& seen = boxes.Seen();
    const auto said = std::count_if(seen.begin(), seen.end(), [](const ErrorBoxSeen& box) {
        return box.text.find("echoes every frame sent") != std::string::npos;
    });
    EXPECT_EQ(said, 1) << "boxes seen: " << seen.size();
    if (!seen.empty()) {
        EXPECT_NE(seen.front().text.find("two-wire RS-485 adapter without echo suppression"),
                  std::string::npos)
            << seen.front().text;
    }
    EXPECT_EQ(echoes.told.size(), 1u);
    MainForm->model.Forget(&echoes);

    const std::string trace = simulator.trace();
    EXPECT_EQ(trace.find(" set "), std::string::npos) << "the panel wrote a parameter:\n" << trace;
    EXPECT_NE(trace.find("query ?"), std::string::npos) << "the status loop:\n" << trace;
}

}  // namespace
