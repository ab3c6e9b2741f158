// The model and the cycle over it, with no window: a fresh model per test, the real port on a
// pseudo-terminal whose far side answers as the generator, ticks run one by one, and an
// observer that writes down every event it is told.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "link/frames.h"
#include "platform/core/exception.h"
#include "platform/serial/com_port.h"
#include "poll/generator_model.h"
#include "poll/poll_cycle.h"
#include "poll/version_table.h"
#include "tests/support/pty_pair.h"

namespace {

// Every event in the order it came, as one line of text each.
class Journal : public ModelObserver {
  public:
    // Tests note the size before the part they look at and compare from there on.
    std::vector<std::string> events;

    void PortSeenOpen() override { Add("port open"); }
    void PortClosed() override { Add("port closed"); }
    void Connected(const std::string&) override { Add("connected"); }
    void ConnectFailed(const std::string&, const Message&) override { Add("connect failed"); }
    void ReadPassStarted() override { Add("read pass started"); }
    void ParameterAccepted(char letter, std::int32_t value) override {
        Add(std::string("accepted ") + letter + " " + std::to_string(value));
    }
    void ReadPassDone() override { Add("read pass done"); }
    void ParameterMoved(char letter, std::int32_t value) override {
        Add(std::string("moved ") + letter + " " + std::to_string(value));
    }
    void RangeChanged(char letter, Range range) override {
        Add(std::string("range ") + letter + " " + std::to_string(range.min) + ".." +
            std::to_string(range.max));
    }
    // An empty before, for a parameter with no known value in force, is written as a dash, as in
    // "written p - -> 60".
    void ParameterWritten(char letter, std::optional<std::int32_t> before,
                          std::int32_t value) override {
        Add(std::string("written ") + letter + " " + (before ? std::to_string(*before) : "-") +
            " -> " + std::to_string(value));
    }
    // A null row stands for a code that the version table does not have.
    void VersionAccepted(const std::string& code, const VersionRow* row) override {
        Add("version " + code + (row ? std::string(" ") + row->name : " unknown"));
    }
    void VersionRejected() override { Add("version rejected"); }
    void PotiAccepted(std::int32_t value) override { Add("poti " + std::to_string(value)); }
    // The reply's digits come out in groups of three and a last single character: 5004001200007801
    // gives "500 400 120 0 780 1".
    void StatusAccepted(const StatusReading& r) override {
        Add("status " + std::to_string(r.phase) + " " + std::to_string(r.current) + " " +
            std::to_string(r.tracking) + " " + std::to_string(r.acc) + " " + std::to_string(r.ov) +
            " " + static_cast<char>(r.run_state));
    }
    void StatusMissed() override { Add("status missed"); }
    // A zero before means that no run state was known yet; the first status gives "run state - ->
    // 1".
    void RunStateChanged(unsigned char before, unsigned char now) override {
        Add(std::string("run state ") + (before ? static_cast<char>(before) : '-') + " -> " +
            static_cast<char>(now));
    }
    void ConnectionLost(const Message&) override { Add("lost"); }
    void ConnectionBack() override { Add("back"); }
    void ActionSent(Action a) override { Add("sent " + std::string(action_frame(a))); }
    void ActionFailed(Action a, const Message&) override {
        Add("failed " + std::string(action_frame(a)));
    }
    void WriteFailed(const Frame& frame, const Message&) override {
        Add("write failed " + frame.bytes);
    }

  private:
    void Add(std::string event) { events.push_back(std::move(event)); }
};

// Holds a real port and a model with no timer between them: the cycle moves only when a test ticks
// it, so the far side can be read and answered between two steps.
class Model : public ::testing::Test {
  protected:
    // The journal listens before anything happens, so the events of the connect are in it too.
    void SetUp() override { model.Observe(&journal); }

    void Connect() {
        cycle.Connect(line.path());
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(port.Connected());
    }

    // One tick; what its step sent reaches the far side, which answers from `replies`, and
    // the answer waits in the port's queue before the next tick.
    // Step 3 held where it was has asked for the version code again.
    void Tick() {
        // Read before the tick, which may move the step on: the entry fetched below must be that
        // of the step about to run.
        const std::int8_t before = model.step();
        const PollStep& step = poll_steps[static_cast<std::size_t>(before)];
        std::size_t expected = 0;
        // Sending clears pending, so the bytes to expect are counted before the tick. The 0 only
        // serves for the length: values are padded to five digits, and #05p00060 with its carriage
        // return takes ten bytes like the others.
        if (step.write_step)
            for (char letter : parameter_letters)
                if (model.pending(letter)) expected += set_frame(5, letter, 0).size();
        cycle.Tick();
        const std::string_view query =
            before == 3 && model.step() == 3 ? query_version : step.query.bytes;
        // Asks for exactly the bytes counted, so the far side is emptied step by step. What
        // arrives is added to sent until a test clears it.
        sent += line.Receive(expected + query.size(), 1000);
        const auto it = replies.find(std::string(query));
        // A query without an entry stays unanswered, which is how a silent generator is played. A
        // step with no query also ends here, since replies has no empty key.
        if (it == replies.end()) return;
        // Earlier bytes may still lie unread, so the wait is for those and the reply together:
        // with 10 queued and 10 sent it waits for 20.
        const std::size_t queued = Queued();
        line.Send(it->second);
        ASSERT_TRUE(line.WaitQueued(queued + it->second.size()));
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    std::size_t Queued() const {
        // Starts at 0, so a failed ioctl counts as an empty queue.
        int n = 0;
        ioctl(line.port_side(), FIONREAD, &n);
        return static_cast<std::size_t>(n);
    }

    // The events from index first on.
    std::vector<std::string> From(std::size_t first) const {
        return {journal.events.begin() + static_cast<std::ptrdiff_t>(first), journal.events.end()};
    }

    PtyPair line;
    TComPort port;
    GeneratorModel model;
    // Declared after the model and the port it works on, so it is built after them and destroyed
    // before them.
    PollCycle cycle{model, port};
    Journal journal;
    std::string sent;
    // The generator as the tests find it. A test may change an entry between ticks, and the next
    // query gets the new answer.
    std::map<std::string, std::string> replies = {
        {"%05u\r", "#02u00100\r"},
        {"%@05SR\r", "#02SR014\r"},
        {"%05f\r", "#02f35000\r"},
        {"%05s\r", "#02s00007\r"},
        {"%05w\r", "#02w00050\r"},
        {"%05m\r", "#02m00040\r"},
        {"%05p\r", "#02p00080\r"},
        {"%05d\r", "#02d00003\r"},
        {"%05r\r", "#02r00012\r"},
        {"%05t\r", "#02t00042\r"},
        {"%05?\r", "#02?5004001200007801\r"},
    };
};

TEST_F(Model, AReadPassTellsEachAnswerOnceInOrderThenTheStatusLoopRuns) {
    Connect();
    // Steps 0 to 13 with step 3 run twice take 15 ticks, and one round of the status loop, 14 to
    // 19, takes six: after 21 the model stands at 14 again.
    Ticks(21);  // step 3 asks for the version twice
    // Connecting tells the first two events by itself; "port open" waits for the first tick. The
    // range is told ahead of the version that brings it, so an observer told of the version
    // already knows the bounds.
    const std::vector<std::string> expected = {
        "connected",
        "read pass started",
        "port open",
        "accepted u 100",
        "range f 27700..51800",
        "version SR014 SR14",
        "accepted f 35000",
        "accepted s 7",
        "accepted w 50",
        "accepted m 40",
        "accepted p 80",
        "accepted d 3",
        "accepted r 12",
        // The read-back shows what answered and writes nothing back.
        "read pass done",
        "poti 42",
        "status 500 400 120 0 780 1",
        "run state - -> 1",
    };
    EXPECT_EQ(journal.events, expected);
    EXPECT_EQ(model.step(), 14);
    EXPECT_EQ(model.value('f'), 35000);
    EXPECT_EQ(model.version(), "SR014");
    for (char letter : parameter_letters) {
        EXPECT_TRUE(model.answered(letter)) << letter;
        EXPECT_FALSE(model.pending(letter)) << letter;
        EXPECT_EQ(model.position(letter), model.value(letter)) << letter;
        EXPECT_EQ(model.in_force(letter), model.value(letter)) << letter;
    }
    EXPECT_EQ(sent.find('#'), std::string::npos) << "no set frame: " << sent;
    EXPECT_EQ(model.status().current, 400);
    // The run state is kept as the character of the reply, '1', not as the number 1.
    EXPECT_EQ(model.status().run_state, '1');
}

TEST_F(Model, AMoveIsWrittenAtTheWriteStepWithTheValueItReplaces) {
    Connect();
    Ticks(21);  // step 3 asks for the version twice
    const std::size_t first = journal.events.size();
    // Emptied so that the comparison below sees only the frames of the write step.
    sent.clear();
    // w is moved before p on purpose: the moves are told in the order they were made, while the
    // frames go out in the write step's own order, p first.
    model.Move('w', 20);
    model.Move('p', 60);
    EXPECT_TRUE(model.pending('p'));
    Tick();
    EXPECT_EQ(sent, "#05p00060\r#05w00020\r") << "in the order of the write step";
    EXPECT_EQ(From(first), (std::vector<std::string>{"moved w 20", "moved p 60",
                                                     "written p 80 -> 60", "written w 50 -> 20"}));
    EXPECT_FALSE(model.pending('p'));
    EXPECT_EQ(model.in_force('p'), 60);
}

TEST_F(Model, TheRunStateIsToldOnlyWhenItChangesAndAMissedStatusKeepsIt) {
    Connect();
    Ticks(21);  // step 3 asks for the version twice
    const std::size_t first = journal.events.size();
    Ticks(6);
    // Only the last character differs, 3 for 1, so the status is told again with the same readings
    // and the run state is told as changed.
    replies["%05?\r"] = "#02?5004001200007803\r";
    Ticks(6);
    // It ends like a reply but is not one, so the round tells a missed status and the last good
    // reading, with run state 3, stays.
    replies["%05?\r"] = "garbled\r";
    Ticks(6);
    EXPECT_EQ(From(first),
              (std::vector<std::string>{"poti 42", "status 500 400 120 0 780 1", "poti 42",
                                        "status 500 400 120 0 780 3", "run state 1 -> 3", "poti 42",
                                        "status missed"}));
    EXPECT_EQ(model.status().run_state, '3');
}

TEST_F(Model, ReadStartsThePassOverAndForgetsWhatAnswered) {
    Connect();
    Ticks(21);  // step 3 asks for the version twice
    // Clears what has answered but not the values: f still holds 35000, which must not be taken
    // for a fresh answer until the new pass has read it.
    cycle.RestartReadPass();
    EXPECT_EQ(model.step(), 0);
    EXPECT_EQ(journal.events.back(), "read pass started");
    for (char letter : parameter_letters)
        EXPECT_FALSE(model.answered(letter)) << letter;
    EXPECT_EQ(model.value('f'), 35000) << "the stores keep their values";
}

TEST_F(Model, ActionsAreToldSentOrFailed) {
    // The press throws and is told to the observers as well: the journal below begins with the
    // failed start, before the connect.
    EXPECT_THROW(cycle.Press(Action::start), Exception) << "the port is not open";
    Connect();
    cycle.Press(Action::stop);
    // An action leaves outside any tick, so it is collected here and never gets into sent.
    EXPECT_EQ(line.Receive(8, 1000), "@05stop\r");
    EXPECT_EQ(journal.events, (std::vector<std::string>{"failed @05start\r", "connected",
                                                        "read pass started", "sent @05stop\r"}));
}

// What one tick let out: nothing, a failure for the operator's box, or one that no box shows.
std::string Outcome(PollCycle& cycle) {
    try {
        cycle.Tick();
        return "ok";
    } catch (const EAbort&) {
        return "silent";
    } catch (const Exception&) {
        return "shown";
    }
}

// Ticks the cycle directly and not through the fixture, so nothing is collected or answered in
// between and a step finds only what was already queued.
std::vector<std::string> Outcomes(PollCycle& cycle, int ticks) {
    std::vector<std::string> seen;
    for (int i = 0; i < ticks; ++i)
        seen.push_back(Outcome(cycle));
    return seen;
}

TEST_F(Model, ALostLineIsToldOncePerEpisodeAndTheStepHolds) {
    Connect();
    // Three ticks run steps 0 to 2, so the line goes just before step 3.
    Ticks(3);
    const std::size_t first = journal.events.size();
    line.CloseFar();
    EXPECT_EQ(Outcomes(cycle, 4), (std::vector<std::string>{"shown", "silent", "silent", "silent"}));
    // The step does not advance over a failure, so no query is skipped while the line is away.
    EXPECT_EQ(model.step(), 3);
    EXPECT_TRUE(model.line_is_lost());
    // Four failed ticks make one event, because "lost" marks the start of the episode and not each
    // failure.
    EXPECT_EQ(From(first), std::vector<std::string>{"lost"});
}

// The episode is the line's, whatever fails in it: a write that fails keeps it going until a
// write goes out, and the read after that ends it.
TEST_F(Model, AStalledLineShowsOneFailureAndIsBackAtTheFirstReadAfterAWriteWentOut) {
    Connect();
    Ticks(21);  // step 3 asks for the version twice
    ASSERT_EQ(model.step(), 14);
    port.SetWriteMargin(5);
    const std::size_t first = journal.events.size();
    // TCOOFF suspends output at the port's end: the port stays open and can still be read, but
    // what it writes does not leave.
    ASSERT_EQ(tcflow(line.port_side(), TCOOFF), 0);
    // 14 writes nothing; 15 reads, then its poti query stalls, again and again.
    EXPECT_EQ(Outcomes(cycle, 5),
              (std::vector<std::string>{"ok", "shown", "silent", "silent", "silent"}));
    EXPECT_EQ(model.step(), 15);
    EXPECT_TRUE(model.line_is_lost()) << "the reads of step 15 succeed, and end nothing";
    // The episode is told once, but each failed write is told as well, four here for the four
    // ticks that stalled at step 15.
    EXPECT_EQ(From(first), (std::vector<std::string>{"lost", "write failed %05t\r",
                                                     "write failed %05t\r", "write failed %05t\r",
                                                     "write failed %05t\r"}));

    ASSERT_EQ(tcflow(line.port_side(), TCOON), 0);
    EXPECT_EQ(Outcome(cycle), "ok") << "step 15's query goes out";
    EXPECT_TRUE(model.line_is_lost()) << "no read since";
    EXPECT_EQ(Outcomes(cycle, 2), (std::vector<std::string>{"ok", "ok"})) << "16, then 17 reads";
    EXPECT_FALSE(model.line_is_lost());
    EXPECT_EQ(From(journal.events.size() - 2),
              (std::vector<std::string>{"back", "read pass started"}));
    EXPECT_EQ(model.step(), 0) << "the line's return starts the read pass over";

    // A new episode is shown again; a read that fails in it belongs to it.
    ASSERT_EQ(tcflow(line.port_side(), TCOOFF), 0);
    EXPECT_EQ(Outcomes(cycle, 2), (std::vector<std::string>{"shown", "silent"})) << "step 0";
    // The failure changes from a stalled write to a dead line, yet the ticks stay silent because
    // the episode has not ended.
    line.CloseFar();
    EXPECT_EQ(Outcomes(cycle, 2), (std::vector<std::string>{"silent", "silent"}));

    // Connect to another line while the episode lasts: its first failure is shown, and the
    // episode ends as ever.
    PtyPair other;
    // Stalled before the connect, so that the very first query on the new line fails.
    ASSERT_EQ(tcflow(other.port_side(), TCOOFF), 0);
    cycle.Connect(other.path());
    EXPECT_EQ(Outcomes(cycle, 2), (std::vector<std::string>{"shown", "silent"})) << "step 0";
    ASSERT_EQ(tcflow(other.port_side(), TCOON), 0);
    EXPECT_EQ(Outcomes(cycle, 3), (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_FALSE(model.line_is_lost()) << "step 2 read once step 0's query went out";
    // The second episode spans the stall, the closed far side and the change of port, and ends
    // only at step 2 on the other line: two losses and two returns in all.
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "lost"), 2);
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "back"), 2);
}

TEST(ModelAlone, AFailedConnectClosesAPortSeenOpenOnce) {
    GeneratorModel model;
    Journal journal;
    model.Observe(&journal);
    // No port has been seen open yet, so only the failure is told and no closing.
    model.FailConnect("COM3", "no such device");
    model.SeePortOpen();
    // The second call changes nothing and tells nothing; observers hear of the opening once.
    model.SeePortOpen();
    // Now a port was open, so its closing is told after the failure. The next call finds it closed
    // and tells the failure alone.
    model.FailConnect("COM3", "no such device");
    model.FailConnect("COM3", "no such device");
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"connect failed", "port open", "connect failed",
                                        "port closed", "connect failed"}));
}

TEST_F(Model, AnObserverForgottenHearsNothingMore) {
    Journal other;
    model.Observe(&other);
    model.Move('u', 5);
    // other is a local and ends before the fixture's model does, so it must be forgotten before it
    // goes out of scope.
    model.Forget(&other);
    model.Move('u', 6);
    EXPECT_EQ(other.events, std::vector<std::string>{"moved u 5"});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"moved u 5", "moved u 6"}));
}

// The model alone, with no port and no window: the rules of the read-back and of a version's
// range, as the operator's panel relies on them.

// What a parameter holds after the read-back.
struct Held {
    // Kept as answered, even outside the range: an answer of 680 stays 680.
    std::int32_t value;
    // Where the slider stands, which is inside the range: 100 for that same 680.
    std::int32_t position;
    // Set by an operator's change, not by an answer; the write step sends what is pending.
    bool pending;
};

Held HeldBy(const GeneratorModel& model, char letter) {
    return {model.value(letter), model.position(letter), model.pending(letter)};
}

bool operator==(const Held& a, const Held& b) {
    return a.value == b.value && a.position == b.position && a.pending == b.pending;
}

// Makes a failed comparison read as "value 680 at 100" and not as bytes.
void PrintTo(const Held& h, std::ostream* out) {
    *out << "value " << h.value << " at " << h.position << (h.pending ? " pending" : "");
}

TEST(ModelAlone, TheReadBackShowsWhatAnsweredAndMakesNothingPending) {
    struct Case {
        const char* what;
        char letter;
        // Also what in_force must return afterwards, so with no answer nothing counts as in force.
        std::optional<std::int32_t> answer;  // none: no reply accepted in this pass
        Held after;
    };
    // The sliders start at their layout positions: power 100 in 0..100, tracking range 0 in
    // 0..30, PWM ratio 50, sweeping 0, frequency 21435 in 21435..40560.
    const Case cases[] = {
        {"in range, elsewhere", 'm', 40, {40, 40, false}},
        {"in range, where the slider stands", 'p', 100, {100, 100, false}},
        {"above the range, the slider elsewhere", 'r', 31, {31, 30, false}},
        {"above the range, the slider at that end", 'p', 680, {680, 100, false}},
        {"below the range, the slider at that end", 'f', 0, {0, 21435, false}},
        {"below the range, the slider elsewhere", 'w', -3, {-3, 1, false}},
        {"no answer", 'd', std::nullopt, {0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that the slider starts from its layout position and not
        // from the case before.
        GeneratorModel model;
        Journal journal;
        model.Observe(&journal);
        model.StartReadPass();
        // A lost reply is played by leaving out the call; the pass is finished all the same.
        if (c.answer) model.AcceptParameter(c.letter, *c.answer);
        model.FinishReadPass();
        EXPECT_EQ(HeldBy(model, c.letter), c.after);
        // Being outside shows as value and position lying apart: 31 against 30 is outside, 40
        // against 40 is not.
        EXPECT_EQ(model.outside(c.letter), c.after.value != c.after.position);
        // "moved" stands for a change to be written, so a read-back that told one would look like
        // an operator's act.
        for (const std::string& event : journal.events)
            EXPECT_FALSE(event.starts_with("moved")) << event;
        EXPECT_EQ(journal.events.back(), "read pass done");
        EXPECT_EQ(model.in_force(c.letter), c.answer);
    }
}

TEST(ModelAlone, AnOperatorsActIsPendingEvenWhereTheSliderStaysAndIsClampedToTheRange) {
    GeneratorModel model;
    // 100 is where the slider already stands, so the position cannot tell that the operator acted;
    // only pending does.
    model.Move('p', 100);
    EXPECT_EQ(HeldBy(model, 'p'), (Held{100, 100, true}));
    // An operator's 99 becomes 30 in the value as well, unlike an answer of 31, which is kept:
    // nothing outside the range may wait to be written.
    model.Move('r', 99);
    EXPECT_EQ(HeldBy(model, 'r'), (Held{30, 30, true}));
    model.WroteParameter('p');
    EXPECT_FALSE(model.pending('p'));
    EXPECT_EQ(model.in_force('p'), 100);
}

// The operator moved the slider before the answer came: the answer is the value in force
// until the write step sends the operator's.
TEST(ModelAlone, AnOperatorsChangeOutlivesTheAnswerOfItsReadPass) {
    GeneratorModel model;
    model.StartReadPass();
    model.Move('p', 60);
    // The answer goes to in_force only. Taking it as the value would lose the operator's 60 before
    // it was sent.
    model.AcceptParameter('p', 80);
    model.FinishReadPass();
    EXPECT_EQ(HeldBy(model, 'p'), (Held{60, 60, true}));
    EXPECT_EQ(model.in_force('p'), 80);
}

// The eight bytes of the version reply without its carriage return. The span points into a string
// literal, which lasts as long as the program.
const auto kSr14 = std::span(reinterpret_cast<const unsigned char*>("#02SR014"), 8);

TEST(ModelAlone, AVersionsRangeBeforeTheFrequencyMovesTheSliderOnlyAndTheAnswerTakesItsPlace) {
    GeneratorModel model;
    Journal journal;
    model.Observe(&journal);
    model.StartReadPass();
    model.AcceptVersion("SR014", match_version_row(kSr14));
    // The slider goes from 21435 up to the new lower bound, while the value stays 0 and not
    // pending. If it became pending, the write step would send 27700 to a generator nobody had
    // set.
    EXPECT_EQ(HeldBy(model, 'f'), (Held{0, 27700, false})) << "no bound to be written";
    EXPECT_EQ(model.range('f'), (Range{27700, 51800}));
    EXPECT_FALSE(model.has_ac_current());
    model.AcceptParameter('f', 35000);
    model.FinishReadPass();
    EXPECT_EQ(HeldBy(model, 'f'), (Held{35000, 35000, false}));
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"read pass started", "range f 27700..51800",
                                        "version SR014 SR14", "accepted f 35000",
                                        "read pass done"}));
}

TEST(ModelAlone, AVersionsRangeWithTheFrequencysAnswerLostMakesNothingPending) {
    GeneratorModel model;
    model.StartReadPass();
    model.AcceptVersion("SR014", match_version_row(kSr14));
    model.FinishReadPass();
    // With no answer to follow, the slider rests at the bound, and the value does not take that
    // 27700 over.
    EXPECT_EQ(HeldBy(model, 'f'), (Held{0, 27700, false}));
    EXPECT_FALSE(model.answered('f'));
    for (char letter : parameter_letters)
        EXPECT_FALSE(model.pending(letter)) << letter;
}

TEST(ModelAlone, AVersionsRangeAfterTheFrequencyKeepsAPositionInsideIt) {
    GeneratorModel model;
    model.StartReadPass();
    // 45000 is above the layout's upper end of 40560, so the slider stops there while the value
    // keeps the answer.
    model.AcceptParameter('f', 45000);
    model.FinishReadPass();
    EXPECT_EQ(HeldBy(model, 'f'), (Held{45000, 40560, false})) << "outside the layout's range";
    model.StartReadPass();
    // 40560 lies inside 27700 to 51800, so the slider is not clamped; nor does it jump to the old
    // 45000, which it reaches only with the new answer.
    model.AcceptVersion("SR014", match_version_row(kSr14));
    EXPECT_EQ(HeldBy(model, 'f'), (Held{45000, 40560, false})) << "inside the new range";
    model.AcceptParameter('f', 45000);
    model.FinishReadPass();
    EXPECT_EQ(HeldBy(model, 'f'), (Held{45000, 45000, false}));
    EXPECT_FALSE(model.outside('f'));
}

// What the operator set and the write step has not sent yet is clamped with the slider, as
// the operator's move would have been had the range been known.
TEST(ModelAlone, AVersionsRangeClampsAnOperatorsPendingFrequency) {
    GeneratorModel model;
    Journal journal;
    model.Observe(&journal);
    // Inside the layout's 21435 to 40560 but below SR014's 27700, so the move is accepted now and
    // clamped once the version is known.
    model.Move('f', 25000);
    model.StartReadPass();
    model.AcceptVersion("SR014", match_version_row(kSr14));
    EXPECT_EQ(HeldBy(model, 'f'), (Held{27700, 27700, true}));
    model.AcceptParameter('f', 35000);
    model.FinishReadPass();
    EXPECT_EQ(HeldBy(model, 'f'), (Held{27700, 27700, true}));
    EXPECT_EQ(model.in_force('f'), 35000);
    // The clamping is told as a move, between the range and the version, so observers learn that
    // the operator's value is no longer 25000.
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"moved f 25000", "read pass started",
                                        "range f 27700..51800", "moved f 27700",
                                        "version SR014 SR14", "accepted f 35000",
                                        "read pass done"}));
}

// An observer that acts on the model while it is told: as the sets do when a set waits for the
// read-back.
class Applier : public ModelObserver {
  public:
    // Keeps a reference, so the model has to outlive it.
    explicit Applier(GeneratorModel& model) : model_(model) {}
    void ReadPassDone() override { model_.Move('p', 55); }
    void VersionAccepted(const std::string&, const VersionRow*) override { model_.Move('u', 9); }

  private:
    GeneratorModel& model_;
};

TEST(ModelAlone, ChangesMadeWhileTellingAreToldAfterSoEveryObserverHearsOneOrder) {
    GeneratorModel model;
    Journal first;
    Applier applier(model);
    Journal last;
    model.Observe(&first);
    // The applier stands between the two journals. If its changes were told at once, last would
    // hear "moved u 9" before the version that caused it, and first after it.
    model.Observe(&applier);
    model.Observe(&last);
    model.StartReadPass();
    model.AcceptVersion("SR012", match_version_row(std::span(
                                     reinterpret_cast<const unsigned char*>("#02SR012"), 8)));
    EXPECT_EQ(model.value('u'), 9) << "the state changes at once";
    model.AcceptParameter('p', 80);
    model.FinishReadPass();
    const std::vector<std::string> expected = {
        "read pass started", "range f 24000..45000", "version SR012 SR12", "moved u 9",
        "accepted p 80",     "read pass done",       "moved p 55"};
    EXPECT_EQ(first.events, expected);
    EXPECT_EQ(last.events, expected) << "the observer added last hears the same order";
    // The 55 set on "read pass done" outlives the answer of 80 and waits for the write step like
    // an operator's change.
    EXPECT_EQ(HeldBy(model, 'p'), (Held{55, 55, true}));
}

}  // namespace
