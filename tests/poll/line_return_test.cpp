// The line is lost while an operator's change waits for the write step, and comes back: the
// same generator under the same name, another one under the same name, or another one on
// another port. The read pass runs before anything else and writes nothing, the boxes show the
// generator now on the line, and the change is dropped: told once beneath Connect and in the
// events record. The note is in the window's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include <QTest>
#include <QTranslator>

#include "link/frames.h"
#include "platform/window/application.h"
#include "record/record_session.h"
#include "record/trend_history.h"
#include "tests/poll/poll_line.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Takes the line away while a power change is pending and brings a generator back in one of
// several ways, then checks what the panel asks, shows and records. A LineReturn row chooses the
// generator, the way back and the language; the fixture opens the window, and its link gives the
// port a name that can be pointed elsewhere. The change is made with the poll timer off, so that
// it cannot be written before the line is gone. The second generator keeps its own log of received
// bytes, which therefore holds only what was sent after the return.
struct LineReturn {
    const char* name;
    bool other_generator;
    bool other_port;
    bool german;  // the window in German
};

void PrintTo(const LineReturn& c, std::ostream* out) {
    *out << c.name;
}

// SR014 allows 27700 to 51800 Hz, so 35000 is in range and its box can turn black.
std::map<std::string, std::string> FirstGenerator() {
    auto replies = TunedGenerator(35000);
    replies[std::string(query_version)] = "#02SR014\r";
    return replies;
}

// Another version, and every value another.
std::map<std::string, std::string> SecondGenerator() {
    auto replies = TunedGenerator(15000);
    replies[std::string(query_version)] = "#02SR016\r";
    // 50 differs both from the first generator's 80 and from the operator's 100, so the power box
    // tells which of the three it is showing.
    replies[std::string(query_p)] = ValueReply('p', 50);
    return replies;
}

class LineReturns : public ::testing::TestWithParam<LineReturn> {
  protected:
    void SetUp() override {
        // Installed before the form is created, so that the window is German from its first text
        // on.
        if (GetParam().german) {
            ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
            QCoreApplication::installTranslator(&german);
        }
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
        // Reopening is tried at short intervals, so that a line that returns is found within the
        // waits of the test.
        Control<TComPort>("CP")->SetReopenInterval(100);
    }
    // The generators are locals of the test and already gone here; link is a member and still
    // stands while the port is closed.
    void TearDown() override { Control<TComPort>("CP")->Close(); }

    // Counts over the whole history, so that a change told a second time shows up as 2.
    int DroppedEvents() const {
        const auto& events = MainForm->Record().History().events();
        return int(std::count_if(events.begin(), events.end(),
                                 [](const ProcessEvent& e) { return e.word == "change_dropped"; }));
    }

    // The name the panel connects to. Pointing it at another generator changes what is behind the
    // port without the panel being told.
    PtyLink link;
    QTranslator german;
};

TEST_P(LineReturns, TheReadPassRunsFirstAndTheChangeThatWaitedIsDroppedAndTold) {
    const LineReturn& c = GetParam();
    auto first = std::make_unique<AnsweringGenerator>(FirstGenerator());
    link.PointAt(first->path());
    Control<TComboBox>("CB")->SetText(link.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    // Step 16 is past the read pass and the first write step, so what becomes pending from here on
    // is the operator's.
    ASSERT_TRUE(WaitFor([] { return MainForm->model.step() == 16; }));
    ASSERT_EQ(Control<TEdit>("Epower")->Text(), "80 %");

    // The operator's change waits for the write step as the adapter is pulled.
    Control<TTimer>("Timer1")->SetEnabled(false);
    Control<TTrackBar>("TBpower")->SetPosition(100);
    ASSERT_TRUE(MainForm->model.pending('p'));
    first->Leave();
    // With the name gone too, reopening fails until link is pointed at a generator again.
    link.Remove();
    // The first failure on a lost line is meant for the operator's box, so the watcher is in place
    // before the timer runs again.
    ErrorBoxWatcher watcher;
    Control<TTimer>("Timer1")->SetEnabled(true);
    ASSERT_TRUE(WaitFor([] { return MainForm->model.line_is_lost(); }));
    QTest::qWait(300);
    EXPECT_TRUE(MainForm->model.pending('p')) << "nothing is dropped before the line is back";
    EXPECT_EQ(Control<TEdit>("Epower")->FontColor(), clBlack) << "the operator's own value";
    EXPECT_EQ(Control<TEdit>("Efreq")->FontColor(), clGray) << "no longer the generator's";
    EXPECT_FALSE(Control<TTrackBar>("TBfreq")->Confirmed());

    // Even the rows with the same generator get a new object with the first one's replies, so that
    // got() starts empty.
    AnsweringGenerator second(c.other_generator ? SecondGenerator() : FirstGenerator());
    if (c.other_port) {
        Control<TComboBox>("CB")->SetText(second.path());
        QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    } else {
        link.PointAt(second.path());
    }
    // The status query comes after the write step, so a change that was still waiting would have
    // been sent by now.
    ASSERT_TRUE(WaitFor([&] { return second.got().find("%05?\r") != std::string::npos; }))
        << second.got();

    // The version is asked twice because step 3 asks again before it moves on. The write step lies
    // between %05r and %05t, where a set frame would break this sequence.
    EXPECT_EQ(second.got().rfind("%05u\r%@05SR\r%@05SR\r%05f\r%05s\r%05w\r%05m\r%05p\r%05d\r%05r\r"
                                 "%05t\r%05?\r",
                                 0),
              0u)
        << "the read pass first, then the status loop: " << second.got();
    EXPECT_EQ(second.got().find('#'), std::string::npos) << "no set frame: " << second.got();
    EXPECT_FALSE(MainForm->model.pending('p'));
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), c.other_generator ? "50 %" : "80 %");
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(), c.other_generator ? 50 : 80);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), c.other_generator ? "15000  Hz" : "35000  Hz");
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), c.other_generator ? "SR016" : "SR014");
    // The upper bound comes with the version: 51800 for SR014, 20000 for SR016.
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Max(), c.other_generator ? 20000 : 51800);
    for (const char* box : {"Efreq", "Epower", "Esweep", "Eds", "Epwmr", "Epwmp", "Etrr", "Eup"})
        EXPECT_EQ(Control<TEdit>(box)->FontColor(), clBlack) << box << " is the generator's";
    EXPECT_TRUE(Control<TTrackBar>("TBpower")->Confirmed());

    // The note names the line that was lost, even when the operator has since connected to another
    // port.
    EXPECT_EQ(Control<TLabel>("Lnote")->Caption(),
              c.german ? "Leistung 100 % wurde nicht gesendet: Die Verbindung zu " + link.path() +
                             " ging verloren. Erneut einstellen, sobald sie wieder steht."
                       : "Power 100 % was not sent: the line to " + link.path() +
                             " was lost. Set it again once the line is back.");
    EXPECT_EQ(DroppedEvents(), 1) << "told once";
    const auto& events = MainForm->Record().History().events();
    const auto dropped = std::find_if(events.begin(), events.end(),
                                      [](const ProcessEvent& e) { return e.word == "change_dropped"; });
    ASSERT_NE(dropped, events.end());
    EXPECT_EQ(dropped->subject, "power_percent");
    EXPECT_EQ(dropped->after, "100");
    // Leaves time for further rounds, in which a second note or a late set frame would appear.
    QTest::qWait(400);
    EXPECT_EQ(DroppedEvents(), 1);
    EXPECT_EQ(second.got().find('#'), std::string::npos) << second.got();
}

// The other_port row also sets other_generator; the German row differs from the first only in its
// language.
INSTANTIATE_TEST_SUITE_P(Returns, LineReturns,
                         ::testing::Values(LineReturn{"same_generator", false, false, false},
                                           LineReturn{"other_generator", true, false, false},
                                           LineReturn{"other_port", true, true, false},
                                           LineReturn{"same_generator_in_german", false, false,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
