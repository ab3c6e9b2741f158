// A line that misbehaves under the real window, timer and poll cycle: what reaches the
// generator when replies go missing or arrive broken, a burst of noise, a device that goes
// away with changes pending, a switch to another generator and a Connect that fails.
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include "link/frames.h"
#include "platform/window/application.h"
#include "tests/poll/poll_line.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Drives the real window over a line whose far side is scripted, then compares what the boxes and
// sliders show with the frames that left. The answers stand in replies, keyed by the query frame,
// and are filled in before Connect so that the first query already finds them. The tests run the
// cycle up to a chosen step before they look; by step 15 the read pass and the write step behind
// it are through. Two tests put a German translator in place and take it out before they compare
// the texts, so a failed comparison does not leave it installed.
struct PassCase {
    const char* name;
    const char* power_reply;  // nullptr: the generator's own; "" no answer
    bool echo;                // the adapter hands back each frame before the answer
    const char* epower;       // what Epower shows after the pass
};

// googletest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the window fixture with a PassCase: the run is the same for each row, and only the answer
// to the power query or the echo differs.
class ReadPass : public PollLine, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ReadPass, OnlyWhatAnsweredWholeIsReadBackAndNothingIsWritten) {
    const PassCase& c = GetParam();
    replies = TunedGenerator(30000);
    if (c.power_reply) replies[std::string(query_p)] = c.power_reply;
    // With echo set, the query and its answer come back as one string, so the reply only counts if
    // the query in front of it is stripped. A frame without an entry gets no answer, or its bare
    // echo.
    respond = [&](const std::string& frame) {
        const auto it = replies.find(frame);
        const std::string answer = it == replies.end() ? std::string() : it->second;
        return c.echo ? frame + answer : answer;
    };
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    // Step 14 is the write step, so the tick that brings the model to 15 is the one that would
    // carry a set frame.
    EXPECT_EQ(ticks.back().sent, "");
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), c.epower);
    // Without an accepted reply the slider keeps its layout position, 100; the tuned generator's
    // own power is 80.
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(),
              std::string(c.epower) == "waiting......." ? 100 : 80);
    EXPECT_FALSE(MainForm->model.pending('p'));
}

// The broken replies fail in different ways: #02p0 stops short of its digits, #02p0@080 has a
// character among them that is no digit, and #02p00080X has the full length but an X where the
// carriage return belongs.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadPass,
    ::testing::Values(PassCase{"all", nullptr, false, "80 %"},
                      PassCase{"none_for_power", "", false, "waiting......."},
                      PassCase{"cut_off", "#02p0", false, "waiting......."},
                      PassCase{"garbled", "#02p0@080\r", false, "waiting......."},
                      PassCase{"no_cr", "#02p00080X", false, "waiting......."},
                      // The echo of an RS-485 adapter is taken off: the reply behind it counts.
                      PassCase{"echoed", nullptr, true, "80 %"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value the generator holds outside the slider's range is shown as it is, grey: the slider
// does not stand at it.
TEST_F(PollLine, AValueOutsideTheRangeIsReadBackGrey) {
    replies = TunedGenerator(30000);
    replies[std::string(query_p)] = ValueReply('p', 680);
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    // The box keeps the 680 that was answered and names the limit it passes; showing the slider's
    // 100 alone would hide what the generator holds.
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "680 % > 100");
    EXPECT_FALSE(Control<TTrackBar>("TBpower")->Confirmed());
    EXPECT_EQ(Control<TEdit>("Epower")->FontColor(), clGray);
    // Grey is decided for each parameter by itself: the frequency read in the same pass stays
    // black.
    EXPECT_EQ(Control<TEdit>("Efreq")->FontColor(), clBlack);
}

TEST_F(PollLine, NoAnswerAtAllWritesNothing) {
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    // Six more ticks take in a whole round of the status loop with its write step, so a set frame
    // sent late would be caught too.
    ASSERT_TRUE(RunTicks(ticks.size() + 6));
    // A set frame begins with # and a query with %, so the first byte is enough to find a write.
    for (const std::string& frame : FramesFrom(0))
        EXPECT_NE(frame[0], '#') << frame;
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "waiting.......");
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection");
}

TEST_F(PollLine, ABurstOfNoiseIsGoneAtTheNextDrain) {
    replies = QuietGenerator();
    Connect();
    ASSERT_TRUE(RunUntilStep(13));
    line.Send(std::string(4000, 'x'));
    // All 4000 bytes have to be queued before the cycle goes on; otherwise the rest of the burst
    // could arrive after the drain that is under test.
    ASSERT_TRUE(line.WaitQueued(4000));
    // The poti answer is changed only after the noise, so the 77 has to come from a reply that
    // follows it.
    replies[std::string(query_t)] = ValueReply('t', 77);
    ASSERT_TRUE(RunUntilStep(18));
    EXPECT_EQ(Control<TEdit>("Epoti")->Text(), "77")
        << "the first poti reply after the burst is taken";
}

TEST_F(PollLine, ASwitchToAnotherGeneratorReadsItAnew) {
    replies = TunedGenerator(30000);
    replies[std::string(query_version)] = "#02SR014\r";
    Connect();
    ASSERT_TRUE(RunUntilStep(16));
    ASSERT_EQ(Control<TEdit>("Esr")->Text(), "SR014");

    std::map<std::string, std::string> second_replies = TunedGenerator(30000);
    second_replies[std::string(query_version)] = "#02SR016\r";
    // 18000 Hz lies below SR014's range, which starts at 27700, and inside SR016's 11000 to 20000,
    // so the slider can stand there only under the second generator's range.
    second_replies[std::string(query_f)] = ValueReply('f', 18000);
    AnsweringGenerator second(second_replies);
    Control<TComboBox>("CB")->SetText(second.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    EXPECT_EQ(MainForm->model.step(), 0) << "the read pass starts over";
    // What the first generator showed stands, grey, until the second has answered.
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "30000  Hz");
    EXPECT_EQ(Control<TEdit>("Efreq")->FontColor(), clGray);
    EXPECT_FALSE(Control<TTrackBar>("TBfreq")->Confirmed());
    // The poti query follows the read pass and the write step, so its arrival means that the
    // second generator's values have been taken in.
    ASSERT_TRUE(WaitFor([&] { return second.got().find("%05t\r") != std::string::npos; }));
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR016");
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Min(), 11000);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Max(), 20000);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), 18000);
    EXPECT_EQ(Control<TEdit>("Efreq")->FontColor(), clBlack);
    EXPECT_TRUE(Control<TTrackBar>("TBfreq")->Confirmed());
    // #05f3 begins the set frame of a frequency from 30000 to 39999, which covers the first
    // generator's 30000.
    EXPECT_EQ(second.got().find("#05f3"), std::string::npos)
        << "the first generator's frequency never reaches the second: " << second.got();
}

TEST_F(PollLine, AConnectThatFailsSaysWhyAndASwitchThatFailsShowsNotConnected) {
    ::testing::internal::CaptureStderr();
    Control<TComboBox>("CB")->SetText("/nonexistent/ttyUSB9");
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_NE(Control<TLabel>("Lwhy")->Caption().find("/nonexistent/ttyUSB9"), std::string::npos)
        << Control<TLabel>("Lwhy")->Caption();
    // No translator is installed here, so the label and standard error carry the same words.
    EXPECT_EQ(said, "quorvane: " + Control<TLabel>("Lwhy")->Caption() + "\n");

    replies = QuietGenerator();
    Connect();
    ASSERT_TRUE(RunUntilStep(1));
    EXPECT_FALSE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(Control<TLabel>("Lwhy")->Caption(), "");
    ::testing::internal::CaptureStderr();
    // This time a line is open when the connect fails. The old port is given up all the same, so
    // the panel does not go on polling a generator the operator has left.
    Control<TComboBox>("CB")->SetText("/nonexistent/ttyUSB9");
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Control<TComPort>("CP")->Connected());
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection");
}

// The operator reads why in his language, the port's name as he gave it; standard error keeps
// the English.
TEST_F(PollLine, AFailedConnectAndAPressWithoutALineSayWhyInTheWindowsLanguage) {
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    ::testing::internal::CaptureStderr();
    Control<TComboBox>("CB")->SetText("/nonexistent/ttyUSB9");
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string why = Control<TLabel>("Lwhy")->Caption();
    // The watcher is made before the press, so that it is there when the box opens.
    ErrorBoxWatcher watcher;
    QTest::mouseClick(Control<TButton>("Button4")->Widget(), Qt::LeftButton);
    // The result is kept and asserted later: an ASSERT here would leave the test with the
    // translator still installed.
    const bool boxed = WaitFor([&] { return !watcher.Seen().empty(); });
    QCoreApplication::removeTranslator(&german);

    EXPECT_EQ(why,
              "/nonexistent/ttyUSB9 kann nicht ge\u00f6ffnet werden: Ger\u00e4t nicht vorhanden");
    EXPECT_EQ(said, "quorvane: Cannot open /nonexistent/ttyUSB9: no such device\n");
    ASSERT_TRUE(boxed);
    EXPECT_EQ(watcher.Seen()[0].text,
              "Start wurde nicht gesendet: die Schnittstelle ist nicht ge\u00f6ffnet; "
              "Schnittstelle w\u00e4hlen und Verbinden dr\u00fccken.");
}

// Read again in German: a value already confirmed waits, grey, in the window's words.
TEST_F(PollLine, ReadAgainShowsTheWaitingBoxesInTheWindowsLanguage) {
    replies = TunedGenerator(30000);
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    ASSERT_EQ(Control<TEdit>("Efreq")->Text(), "30000  Hz");
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    QTest::mouseClick(Control<TButton>("Button2")->Widget(), Qt::LeftButton);
    // Read straight after the press and while German is still installed, before a new answer can
    // replace the waiting text.
    const std::string shown = Control<TEdit>("Efreq")->Text();
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(shown, "wartet.......");
}

}  // namespace
