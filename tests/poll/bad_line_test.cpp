// A line that misbehaves under the real window, timer and poll cycle: what reaches the
// generator when replies go missing or arrive broken, a burst of noise, a device that goes
// away with changes pending, a switch to another generator and a Connect that fails.
#include <gtest/gtest.h>

#include <memory>

#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "tests/poll/poll_line.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

struct PassCase {
    const char* name;
    const char* power_reply;  // nullptr: the generator's own; "" no answer
    bool echo;                // the adapter hands back each frame before the answer
    const char* epower;       // what Epower shows after the pass
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadPass : public PollLine, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ReadPass, OnlyWhatAnsweredWholeIsReadBackAndNothingIsWritten) {
    const PassCase& c = GetParam();
    replies = TunedGenerator(30000);
    if (c.power_reply) replies[std::string(query_p)] = c.power_reply;
    respond = [&](const std::string& frame) {
        const auto it = replies.find(frame);
        const std::string answer = it == replies.end() ? std::string() : it->second;
        return c.echo ? frame + answer : answer;
    };
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    EXPECT_EQ(ticks.back().sent, "");
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), c.epower);
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(),
              std::string(c.epower) == "waiting......." ? 100 : 80);
    EXPECT_FALSE(MainForm->model.pending('p'));
}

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

TEST_F(PollLine, NoAnswerAtAllWritesNothing) {
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    ASSERT_TRUE(RunTicks(ticks.size() + 6));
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
    ASSERT_TRUE(line.WaitQueued(4000));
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

    PtyPair second;
    std::map<std::string, std::string> second_replies = TunedGenerator(30000);
    second_replies[std::string(query_version)] = "#02SR016\r";
    second_replies[std::string(query_f)] = ValueReply('f', 18000);
    std::string second_got;
    QSocketNotifier notifier(second.far(), QSocketNotifier::Read);
    std::string partial;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char bytes[256];
        const ssize_t n = read(second.far(), bytes, sizeof bytes);
        for (ssize_t i = 0; i < n; ++i) {
            second_got += bytes[i];
            partial += bytes[i];
            if (bytes[i] != '\r') continue;
            const auto it = second_replies.find(partial);
            if (it != second_replies.end()) second.Send(it->second);
            partial.clear();
        }
    });
    Control<TComboBox>("CB")->SetText(second.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    EXPECT_EQ(MainForm->model.step(), 0) << "the read pass starts over";
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "waiting.......");
    ASSERT_TRUE(WaitFor([&] { return second_got.find("%05t\r") != std::string::npos; }));
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR016");
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Min(), 11000);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Max(), 20000);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), 18000);
    EXPECT_EQ(second_got.find("#05f3"), std::string::npos)
        << "the first generator's frequency never reaches the second: " << second_got;
}

TEST_F(PollLine, AConnectThatFailsSaysWhyAndASwitchThatFailsShowsNotConnected) {
    ::testing::internal::CaptureStderr();
    Control<TComboBox>("CB")->SetText("/nonexistent/ttyUSB9");
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_NE(Control<TLabel>("Lwhy")->Caption().find("/nonexistent/ttyUSB9"), std::string::npos)
        << Control<TLabel>("Lwhy")->Caption();
    EXPECT_EQ(said, "quorvane: " + Control<TLabel>("Lwhy")->Caption() + "\n");

    replies = QuietGenerator();
    Connect();
    ASSERT_TRUE(RunUntilStep(1));
    EXPECT_FALSE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(Control<TLabel>("Lwhy")->Caption(), "");
    ::testing::internal::CaptureStderr();
    Control<TComboBox>("CB")->SetText("/nonexistent/ttyUSB9");
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Control<TComPort>("CP")->Connected());
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection");
}

// The device goes away while a change waits for the write step and comes back under its
// name: one box, the change kept, and sent once the line is back.
TEST(LostLine, APendingChangeReachesTheGeneratorOnceTheDeviceIsBack) {
    Application->CreateForm(MainForm);
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    Control<TComPort>("CP")->SetReopenInterval(100);
    PtyLink link;
    auto line = std::make_unique<PtyPair>();
    link.PointAt(line->path());
    Control<TComboBox>("CB")->SetText(link.path());
    QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
    // Between the tick of step 13 and the write step.
    ASSERT_TRUE(WaitFor([] { return MainForm->model.step() == 14; }));
    ErrorBoxWatcher watcher;
    Control<TTrackBar>("TBpower")->SetPosition(60);
    line->CloseFar();
    link.Remove();
    ASSERT_TRUE(WaitFor([&] { return !watcher.Seen().empty(); }));
    QTest::qWait(500);
    ASSERT_EQ(watcher.Seen().size(), 1u) << "one box for the episode";
    EXPECT_EQ(watcher.Seen()[0].text.rfind("Power setting was not sent: ", 0), 0u)
        << watcher.Seen()[0].text;
    EXPECT_EQ(MainForm->model.step(), 14) << "the write step is held";
    EXPECT_TRUE(MainForm->model.pending('p'));
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection");
    EXPECT_FALSE(Application->Terminated());

    line = std::make_unique<PtyPair>();
    link.PointAt(line->path());
    std::string got;
    ASSERT_TRUE(WaitFor([&] {
        got += line->Receive(64, 50);
        return got.find("#05p00060\r") != std::string::npos;
    }));
    EXPECT_FALSE(MainForm->model.pending('p'));
}

}  // namespace
