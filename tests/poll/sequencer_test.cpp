// The poll cycle on the real window and timer, against a scripted generator on a
// pseudo-terminal: which step each tick runs and exactly which bytes it puts on the line.
#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "tests/poll/poll_line.h"
#include "tests/support/panel_control.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

using Sequencer = PollLine;

// What each of the eight boxes shows from a restart of the read pass until step 10 fills it.
const std::string kWaiting = "waiting.......";

// The order of this list is fixed, and the expected lists below rely on it: frequency comes first,
// power second and Eup last.
std::vector<std::string> EditTexts() {
    std::vector<std::string> texts;
    for (TEdit* e : {Control<TEdit>("Efreq"), Control<TEdit>("Epower"), Control<TEdit>("Esweep"),
                     Control<TEdit>("Epwmr"), Control<TEdit>("Epwmp"), Control<TEdit>("Eds"),
                     Control<TEdit>("Etrr"), Control<TEdit>("Eup")})
        texts.push_back(e->Text());
    return texts;
}

TEST_F(Sequencer, WithThePortNeverConnectedTicksDoNothing) {
    // This frame is ten bytes long. If a tick read from the line, fewer than ten would still be
    // queued at the second check.
    line.Send("#02u01234\r");
    ASSERT_TRUE(line.WaitQueued(10));
    QTest::qWait(400);
    EXPECT_EQ(MainForm->model.step(), 0);
    EXPECT_TRUE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_TRUE(line.WaitQueued(10)) << "nothing was read";
    EXPECT_EQ(line.Receive(1, 0), "") << "nothing was sent";
}

TEST_F(Sequencer, FromConnectOneStepPerTickWithExactlyItsQuery) {
    replies = QuietGenerator();
    // The answer 0 differs from the stale 4000 sent below, so the stored value tells which of the
    // two replies was judged.
    replies[std::string(query_u)] = ValueReply('u', 0);
    Connect();
    // Left over from before: the first step's read takes it out before the first query.
    line.Send("#02u04000\r");
    // The stale bytes must be on the line before step 0 reads. Arriving later, they could be taken
    // by step 2, which judges the reply for u.
    ASSERT_TRUE(line.WaitQueued(10));
    // 32 ticks are the 20 steps, one repeat of step 3, a whole status round of six and five steps
    // of the next, ending with the status query in 18.
    ASSERT_TRUE(RunTicks(32));

    // Step 3 holds once on a new line: the version code counts when it was read the same twice.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "%05u\r"},  {1, ""},  {2, "%@05SR\r"}, {3, "%@05SR\r"}, {3, "%05f\r"},
        {4, "%05s\r"},  {5, "%05w\r"}, {6, "%05m\r"},   {7, "%05p\r"},   {8, "%05d\r"},
        {9, "%05r\r"},  {10, ""}, {11, ""},       {12, ""},       {13, ""},
        {14, ""},       {15, "%05t\r"}, {16, ""},      {17, ""},       {18, "%05?\r"},
        {19, ""},       {14, ""},       {15, "%05t\r"}, {16, ""},       {17, ""},
        {18, "%05?\r"}, {19, ""},       {14, ""},       {15, "%05t\r"}, {16, ""},
        {17, ""},       {18, "%05?\r"},
    };
    std::vector<std::pair<int, std::string>> seen;
    for (const Tick& t : ticks)
        seen.emplace_back(t.step, t.sent);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(Control<TLabel>("Lcpb")->Visible());
    EXPECT_EQ(MainForm->model.value('u'), 0) << "the stale reply was drained, the fresh one stored";
    EXPECT_EQ(EditTexts(), (std::vector<std::string>{"21435  Hz", "100 %", "7 ", "50 %", "1000 ms",
                                                     "0 ", "0 ", "0 "}));
}

TEST_F(Sequencer, AnOperatorsMovesReachTheLineAsOneFrameAtTheNextWriteStep) {
    replies = QuietGenerator();
    Connect();
    // Step 14 has just passed, so the moves have to wait through steps 16 to 19 before the next
    // chance to write.
    ASSERT_TRUE(RunUntilStep(16));
    const std::size_t moved_at = ticks.size();
    // Ten real key presses between two write steps, each one a move: 100 down to 80.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(Control<TTrackBar>("TBpower")->Widget(), Qt::Key_PageUp);
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "80 %");
    // Eight ticks from step 16 reach step 17 of the next round and so contain one write step. The
    // moves must therefore all be in that single frame.
    ASSERT_TRUE(RunTicks(moved_at + 8));

    std::vector<std::string> writes;
    std::size_t written_at = 0;
    // Set frames begin with # and queries with %, so the first character sorts out the writes. The
    // whole text sent in the tick is kept, so a second frame in the same tick would fail the
    // comparison too.
    for (std::size_t i = moved_at; i < ticks.size(); ++i)
        if (ticks[i].sent.starts_with('#')) {
            writes.push_back(ticks[i].sent);
            written_at = i;
            EXPECT_EQ(ticks[i].step, 14);
        }
    EXPECT_EQ(writes, std::vector<std::string>{"#05p00080\r"});
    EXPECT_LE(written_at - moved_at, 5u) << "within six ticks of the move";
    EXPECT_FALSE(MainForm->model.pending('p'));
}

TEST_F(Sequencer, MovesBeforeConnectWaitForTheFirstWriteStepAndTheOperatorsValueIsWritten) {
    replies = QuietGenerator();
    replies.erase(std::string(query_u));  // no ultrasonic power answer
    // The keys work without a connection: the model takes the values at once and marks them
    // pending, which is what step 14 later goes by.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Control<TTrackBar>("TBup")->Widget(), Qt::Key_Right);
    QTest::keyClick(Control<TTrackBar>("TBpower")->Widget(), Qt::Key_PageUp);
    ASSERT_TRUE(MainForm->model.pending('u') && MainForm->model.pending('p'));
    EXPECT_EQ(MainForm->model.value('u'), 3);
    EXPECT_EQ(MainForm->model.value('p'), 98);

    Connect();
    // The wait ends when the step becomes 15, that is, right after the tick that ran step 14, so
    // the last tick is the write step.
    ASSERT_TRUE(RunUntilStep(15));
    EXPECT_EQ(ticks.back().step, 14);
    EXPECT_EQ(ticks.back().sent, "#05p00098\r#05u00003\r")
        << "the generator's answer of 100 does not undo the operator's 98";
    // The first # in all that was sent must be the start of the power frame. An earlier set frame
    // would move the first position forward and the two would differ.
    EXPECT_EQ(AllSent().find('#'), AllSent().find("#05p")) << "nothing written before step 14";
    EXPECT_FALSE(MainForm->model.pending('u') || MainForm->model.pending('p'));
    // Step 10 has run by now with the answer of 100 in hand, and still leaves a slider with a
    // pending move where the operator put it.
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(), 98);
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "98 %");
}

TEST_F(Sequencer, AValueOutsideItsRangeStopsTheSliderAtItsEndAndIsShownNotWritten) {
    replies = QuietGenerator();
    // The slider for r ends at 30. The model keeps the 31 it read, the slider stops at 30, and
    // this placing by the program must not count as a move, or step 14 would write 30 to the
    // generator.
    replies[std::string(query_r)] = ValueReply('r', 31);
    replies.erase(std::string(query_p));  // no power answer: power is left alone
    Connect();
    ASSERT_TRUE(RunUntilStep(15));
    EXPECT_EQ(ticks.back().sent, "");
    EXPECT_EQ(MainForm->model.value('r'), 31);
    EXPECT_FALSE(MainForm->model.pending('r'));
    EXPECT_EQ(Control<TTrackBar>("TBtrr")->Position(), 30);
    EXPECT_EQ(Control<TEdit>("Etrr")->Text(), "31 > 30");
    EXPECT_EQ(Control<TTrackBar>("TBpower")->Position(), 100);
    EXPECT_FALSE(MainForm->model.pending('p'));
    EXPECT_EQ(Control<TEdit>("Epower")->Text(), "waiting.......") << "the missing value shows";

    QTest::mouseClick(Control<TButton>("Button2")->Widget(), Qt::LeftButton);
    // Step 11 comes after step 10 has filled the boxes a second time, so the text is a fresh
    // result and not left from the first pass.
    ASSERT_TRUE(RunUntilStep(11));
    EXPECT_EQ(Control<TEdit>("Etrr")->Text(), "31 > 30");
    ASSERT_TRUE(RunUntilStep(15));
    for (const std::string& frame : FramesFrom(0))
        EXPECT_NE(frame[0], '#') << "nothing written back: " << frame;
}

// A reply that misses its window is taken off the front of the next read, which judges its
// own reply as usual.
TEST_F(Sequencer, AReplyOneTickLateIsDiscardedAndDoesNotSpoilTheNextOne) {
    replies = QuietGenerator();
    replies[std::string(query_f)] = ValueReply('f', 30000);
    replies[std::string(query_s)] = ValueReply('s', 12);
    replies[std::string(query_w)] = ValueReply('w', 60);
    std::string held;
    respond = [&](const std::string& frame) {
        if (frame == query_f) {
            held = replies[frame];  // the frequency answer misses its window
            return std::string();
        }
        // Step 4 reads in vain for the frequency and then sends this query, so step 5 finds both
        // replies in one read, 30000 for f in front of 12 for s. The exchange empties the held
        // text, so the late reply is delivered only once.
        if (frame == query_s) return std::exchange(held, {}) + replies[frame];
        const auto it = replies.find(frame);
        return it == replies.end() ? std::string() : it->second;
    };
    Connect();
    // At step 7 the step that judges w has run as well, which shows that the reading is back in
    // order after the late reply.
    ASSERT_TRUE(RunUntilStep(7));
    EXPECT_EQ(MainForm->model.value('f'), 0);
    EXPECT_FALSE(MainForm->model.answered('f'));
    EXPECT_EQ(MainForm->model.value('s'), 12) << "read behind the late one";
    EXPECT_EQ(MainForm->model.value('w'), 60);
}

TEST_F(Sequencer, ReadWhileRunningRestartsTheReadPassAtTheNextTick) {
    replies = QuietGenerator();
    Connect();
    ASSERT_TRUE(RunUntilStep(17));
    // The flag is noted before the click because a restart must neither drop a pending move nor
    // create one.
    const bool power_was_pending = MainForm->model.pending('p');
    QTest::mouseClick(Control<TButton>("Button2")->Widget(), Qt::LeftButton);
    EXPECT_EQ(MainForm->model.step(), 0);
    EXPECT_EQ(EditTexts(), std::vector<std::string>(8, kWaiting));
    EXPECT_EQ(MainForm->model.pending('p'), power_was_pending);
    const std::size_t after = ticks.size();
    // The ten ticks run steps 0 to 9, and the eleventh, below, runs step 10. That leaves no room
    // for a repeat of step 3, which on this line is not held again.
    ASSERT_TRUE(RunTicks(after + 10));
    EXPECT_EQ(ticks[after].step, 0);
    EXPECT_EQ(ticks[after].sent, "%05u\r");
    EXPECT_EQ(EditTexts(), std::vector<std::string>(8, kWaiting)) << "until step 10";
    ASSERT_TRUE(RunTicks(after + 11));
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "21435  Hz");
}

TEST_F(Sequencer, ReadWhileNotConnectedOnlyResetsTheStepAndTheBoxes) {
    // A step other than 0 and a text in the version box make the effect visible: the click resets
    // the step but must leave Esr alone, which is not among the eight boxes.
    MainForm->model.GoToStep(9);
    Control<TEdit>("Esr")->SetText("SR014");
    QTest::mouseClick(Control<TButton>("Button2")->Widget(), Qt::LeftButton);
    EXPECT_EQ(MainForm->model.step(), 0);
    EXPECT_EQ(EditTexts(), std::vector<std::string>(8, kWaiting));
    QTest::qWait(300);
    EXPECT_EQ(MainForm->model.step(), 0);
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR014");
    EXPECT_EQ(line.Receive(1, 0), "");
}

}  // namespace
