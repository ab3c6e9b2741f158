// The version reply of step 3: the code in Esr, the frequency range of each known generator,
// the hidden AC current row, and the order in which these happen on the real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <QEvent>
#include <QObject>
#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "poll/poll_cycle.h"
#include "poll/status_look.h"
#include "poll/version_table.h"
#include "tests/poll/poll_line.h"
#include "tests/poll/reply_buffer.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

namespace {

using namespace std::string_view_literals;

// The six known generators by the byte that selects them, with the range each must end in.
struct Known {
    // Bytes are counted from 0 at the '#', so in "#02SR016" byte 5 is '0', byte 6 is '1' and byte
    // 7 is '6'. The ranges are written out here so that the table under test is not compared with
    // itself.
    const char* name;
    char byte7;
    Range range;
};
// There is no entry for '3', and the tests below use that gap as an accepted code without a row.
const std::vector<Known> kKnown = {
    {"SR10", '0', {21435, 40560}}, {"SR11", '1', {17460, 28520}}, {"SR12", '2', {24000, 45000}},
    {"SR14", '4', {27700, 51800}}, {"SR15", '5', {30000, 50000}}, {"SR16", '6', {11000, 20000}},
};

// Byte 6 is fixed at '1', which the known rows need. VersionReply('0', '6') gives "#02SR016" and a
// CR.
std::string VersionReply(char byte5, char byte7) {
    return std::string("#02SR") + byte5 + '1' + byte7 + "\r";
}

TEST(VersionTable, BytesSixAndSevenChooseTheRow) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.name);
        const VersionRow* row = match_version_row(reply_buffer(VersionReply('0', k.byte7)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->name), k.name);
        EXPECT_EQ(row->frequency, k.range);
        EXPECT_TRUE(row->hides_ac_current);
        // Compares the addresses and not the contents: both replies must lead to the very same row
        // of the table.
        EXPECT_EQ(match_version_row(reply_buffer(VersionReply('9', k.byte7))), row)
            << "byte 5 takes no part";
    }
    // Byte 5 zero ends the version code, but bytes 6 and 7 still choose.
    EXPECT_STREQ(match_version_row(reply_buffer("#02SR\0"sv
                                                "16"sv))
                     ->name,
                 "SR16");
    // Replies that must find no row: a last digit without an entry, the characters just before '0'
    // and just after '9', a byte 6 other than '1', and replies that end before byte 7. "#02SR126"
    // shows that the digits are taken by place, since its byte 6 is '2' although a '1' stands
    // before it.
    for (std::string_view reply :
         {"#02SR013"sv, "#02SR017"sv, "#02SR01/"sv, "#02SR01:"sv, "#02SR020"sv, "#02SR126"sv,
          "#02SR0 6"sv, "#02SR006"sv, "#02SR01"sv, "#02SR"sv}) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(match_version_row(reply_buffer(reply)), nullptr);
    }
}

// Records, in order, the frequency's range changes and moves as an observer added after the
// window's view sees them (with the slider's position and range and Esr's text at that moment)
// and the hiding of the AC current row's three controls.
class EventLog : public QObject, public ModelObserver {
  public:
    // Must be built after the form, whose controls and model it hooks into. What happened before
    // it was built is not in the log, and the tests use that to leave earlier steps out of their
    // expectations.
    EventLog() {
        TMainForm& f = *MainForm;
        f.model.Observe(this);
        // The three controls have different types, and a braced list needs a single one, hence the
        // casts to their common base.
        for (TControl* c : {static_cast<TControl*>(Control<TProgressBar>(f, "PBacc")),
                            static_cast<TControl*>(Control<TEdit>(f, "Eacc")),
                            static_cast<TControl*>(Control<TLabel>(f, "Lacc"))})
            c->Widget()->installEventFilter(this);
        // The event filter is handed the Qt widget and not the control, so the names are looked up
        // by widget.
        names_ = {{Control<TProgressBar>(f, "PBacc")->Widget(), "PBacc"},
                  {Control<TEdit>(f, "Eacc")->Widget(), "Eacc"},
                  {Control<TLabel>(f, "Lacc")->Widget(), "Lacc"}};
    }

    // The model outlives the log and would otherwise go on calling a destroyed observer. The event
    // filters need no such step, because Qt drops a filter object when it is destroyed.
    ~EventLog() override { MainForm->model.Forget(this); }

    // The model reports other parameters through the same call, so the letter picks out the
    // frequency. The new value is left out here, because the log records where the slider stands.
    void ParameterMoved(char letter, std::int32_t) override {
        if (letter == 'f') Add("change");
    }
    void RangeChanged(char letter, Range) override {
        if (letter == 'f') Add("range");
    }

    std::vector<std::string> entries;

  protected:
    // Returning false lets the event go on to the widget, so watching does not change what
    // happens. A widget that is already hidden gets no further hide event, so a repeated version
    // reply adds nothing here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) entries.push_back("hide " + names_[watched]);
        return false;
    }

  private:
    // Builds entries such as "range 21435 in 17460..28520 Esr Esr": what happened, the slider's
    // position, its range and the text in the code box. The last word is the box's start text, so
    // it shows that the code had not been written yet at that moment.
    void Add(const std::string& what) {
        const TMainForm& f = *MainForm;
        entries.push_back(what + " " + std::to_string(Control<TTrackBar>(f, "TBfreq")->Position()) +
                          " in " + std::to_string(Control<TTrackBar>(f, "TBfreq")->Min()) + ".." +
                          std::to_string(Control<TTrackBar>(f, "TBfreq")->Max()) + " Esr " +
                          Control<TEdit>(f, "Esr")->Text());
    }

    std::map<QObject*, std::string> names_;
};

Range FreqRange() {
    return {Control<TTrackBar>("TBfreq")->Min(), Control<TTrackBar>("TBfreq")->Max()};
}

// "shown" or "hidden" when the three controls agree, as held and as the widgets are.
std::string AcRow() {
    // Adds two answers for each of the three controls, the control's own flag and the widget's
    // real state, which makes 6 when the row is shown and 0 when it is hidden. A control marked
    // hidden whose widget is still up gives a number in between and reads "mixed". The window
    // itself must be shown, since Qt counts a widget in a hidden window as not visible.
    const TMainForm& f = *MainForm;
    int shown = 0;
    for (const TControl* c : {static_cast<const TControl*>(Control<TLabel>(f, "Lacc")),
                              static_cast<const TControl*>(Control<TProgressBar>(f, "PBacc")),
                              static_cast<const TControl*>(Control<TEdit>(f, "Eacc"))})
        shown += int(c->Visible()) + int(c->Widget()->isVisible());
    return shown == 6 ? "shown" : shown == 0 ? "hidden" : "mixed";
}

class VersionWindow : public ::testing::Test {
  protected:
    // AcRow asks whether the widgets are really visible, so the form has to be up before a test
    // looks at the row.
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }

    // Hands the reply straight to the handler, without the poll cycle, so there is no frequency
    // answer or slider step to change the result afterwards.
    static void Step3(std::string_view reply) { version_handling(reply_buffer(reply)); }
    // The frequency's set frame gone out: nothing is pending from before.
    static void WriteStep() { MainForm->model.WroteParameter('f'); }
};

// What one version reply does to a window fresh from start: the slider is clamped into the
// row's range and nothing becomes pending.
struct FromStart {
    // The log holds what happened in order, and the position is where the slider ends. The slider
    // stands at 21435 at the start, so a row moves it just when that lies outside the row's range.
    std::string_view reply;
    std::string code;
    Range range;
    std::vector<std::string> log;
    int position;
};

// The order is part of the expectation: bar, box, label. This list must stay above the tables that
// use it, because objects in one source file are initialised from top to bottom and the tables
// copy it while they are being built.
const std::vector<std::string> kHide = {"hide PBacc", "hide Eacc", "hide Lacc"};
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    // The first list was passed by value, so it can be extended here without touching the caller's
    // list.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// SR10 has no range entry because its range is the one the window starts with. SR11 contains
// 21435, so its range changes while the slider stays. SR12 pushes the slider up to 24000, and SR16
// pulls it down to 20000. The last literal is split after \0, since "\016" would be read as a
// single octal character.
const FromStart kFromStart[] = {
    {"#02SR010\r", "SR010", {21435, 40560}, kHide, 21435},
    {"#02SR111\r", "SR111", {17460, 28520}, Then({"range 21435 in 17460..28520 Esr Esr"}, kHide),
     21435},
    {"#02SR212\r", "SR212", {24000, 45000}, Then({"range 24000 in 24000..45000 Esr Esr"}, kHide),
     24000},
    {"#02SR014", "SR014", {27700, 51800}, Then({"range 27700 in 27700..51800 Esr Esr"}, kHide),
     27700},
    {"#02SRA15\r", "SRA15", {30000, 50000}, Then({"range 30000 in 30000..50000 Esr Esr"}, kHide),
     30000},
    {"#02SR016\r", "SR016", {11000, 20000}, Then({"range 20000 in 11000..20000 Esr Esr"}, kHide),
     20000},
    {"#02SR\0"sv
     "16\r"sv,
     "SR",
     {11000, 20000},
     Then({"range 20000 in 11000..20000 Esr Esr"}, kHide),
     20000},
};

// Prints the reply as a std::string, which carries its length, so a zero byte inside does not cut
// the output short.
void PrintTo(const FromStart& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.reply));
}

class VersionFromStart : public VersionWindow, public ::testing::WithParamInterface<FromStart> {};

TEST_P(VersionFromStart, RowRunsInItsOrderAndTheCodeIsShownAfterIt) {
    const FromStart& c = GetParam();
    // Created after SetUp, so the log starts with this reply and the events of building and
    // showing the window are not in it.
    EventLog log;
    Step3(c.reply);
    EXPECT_EQ(log.entries, c.log);
    EXPECT_EQ(FreqRange(), c.range);
    EXPECT_EQ(AcRow(), "hidden");
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), c.code);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), c.position);
    // The slider had to move, but that must not look like a reading or an order: the model still
    // holds 0, nothing waits to be written, and the box keeps its waiting text.
    EXPECT_EQ(MainForm->model.value('f'), 0) << "the bound is no value of the generator's";
    EXPECT_FALSE(MainForm->model.pending('f'));
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "waiting.......");
}

INSTANTIATE_TEST_SUITE_P(KnownCodes, VersionFromStart, ::testing::ValuesIn(kFromStart),
                         [](const auto& info) {
                             // Test names must be unique and hold no odd characters. Byte 7 gives
                             // names such as SR12, and since two rows end in '6', the one with a
                             // zero byte 5 gets a suffix.
                             return "SR1" + std::string(1, info.param.reply[7]) +
                                    (info.param.reply[5] == 0 ? "_byte5_zero" : "");
                         });

// Rejection leaves "Unknown" in the code box, unlike a readable code without a row, which is shown
// as it is. The last literal is split so that the zero byte does not merge with the 6 into an
// octal escape. Its byte 6 is zero and therefore no digit, whereas a zero in byte 5 would be
// accepted.
TEST_F(VersionWindow, ReplyThatIsNotAcceptedShowsUnknownAndChangesNothingElse) {
    const std::vector<std::string_view> rejected = {""sv,           "#02SX116\r"sv,  "#02sr116\r"sv,
                                                    "#03SR116\r"sv, "#02S"sv,        "x#02SR116"sv,
                                                    "\0#02SR116"sv, "#02f21435\r"sv, "#02R S116"sv,
                                                    // No code: bytes 6 and 7 are no digits.
                                                    "#02SR\r"sv,    "#02SR"sv,       "#02SR0 6"sv,
                                                    "#02SR01"sv,    "#02SR1\0"sv "6"sv};
    // Runs the whole list against a given state. It is used twice, on the fresh window and after
    // SR14, so "nothing else changes" is checked both with the start range and with a range that a
    // row has set.
    auto expect_unchanged = [&](Range range, const std::string& row) {
        for (std::string_view reply : rejected) {
            SCOPED_TRACE(reply);
            EventLog log;
            Step3(reply);
            EXPECT_EQ(Control<TEdit>("Esr")->Text(), "Unknown");
            EXPECT_EQ(FreqRange(), range);
            EXPECT_EQ(AcRow(), row);
            EXPECT_TRUE(log.entries.empty());
            // Puts the start text back, so that the next reply has to write "Unknown" itself and
            // cannot pass on what this one left.
            Control<TEdit>("Esr")->SetText("Esr");
        }
    };
    expect_unchanged({21435, 40560}, "shown");
    Step3("#02SR014\r");
    expect_unchanged({27700, 51800}, "hidden");
}

TEST_F(VersionWindow, AcceptedCodeWithoutARowIsShownAndChangesNothingElse) {
    // Bytes 6 and 7 are digits in these replies but fit no row, so the code is shown while range
    // and AC row stay as they are. An unprintable byte is shown as an escape: byte 0x1B becomes
    // the four characters \x1B. That literal is split because the hex escape would otherwise take
    // in the 13.
    for (auto [reply, code] :
         std::vector<std::pair<std::string_view, std::string>>{{"#02SR113\r", "SR113"},
                                                               {"#02SR117\r", "SR117"},
                                                               {"#02SR120\r", "SR120"},
                                                               {"#02SR020", "SR020"},
                                                               {"#02SR\x1B" "13\r", "SR\\x1B13"}}) {
        SCOPED_TRACE(reply);
        EventLog log;
        Step3(reply);
        EXPECT_EQ(Control<TEdit>("Esr")->Text(), code);
        EXPECT_EQ(FreqRange(), (Range{21435, 40560}));
        EXPECT_EQ(AcRow(), "shown");
        EXPECT_TRUE(log.entries.empty());
    }
    EXPECT_FALSE(MainForm->model.pending('f'));
}

TEST_F(VersionWindow, SameGeneratorAgainOnlyRewritesTheCode) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.name);
        const std::string reply = VersionReply('0', k.byte7);
        // The first reply does the work of the row and the write step clears whatever might be
        // pending. The log is created after both, so an empty log means that the second, equal
        // reply told no range and hid nothing.
        Step3(reply);
        WriteStep();
        EventLog log;
        Step3(reply);
        EXPECT_TRUE(log.entries.empty());
        EXPECT_FALSE(MainForm->model.pending('f'));
        EXPECT_EQ(FreqRange(), k.range);
        EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR01" + std::string(1, k.byte7));
    }
}

TEST_F(VersionWindow, EveryChangeOfGeneratorEndsInTheNewRowsOwnRange) {
    for (const Known& from : kKnown) {
        for (const Known& to : kKnown) {
            SCOPED_TRACE(std::string(from.name) + " then " + to.name);
            // Brings the window into the first generator's range. The window is shared by the 36
            // pairs, so the slider may come from any earlier pair, and its position is read after
            // this step and not assumed.
            Step3(VersionReply('0', from.byte7));
            ASSERT_EQ(FreqRange(), from.range);
            const int before = Control<TTrackBar>("TBfreq")->Position();
            EventLog log;
            Step3(VersionReply('0', to.byte7));
            EXPECT_EQ(FreqRange(), to.range);
            // The slider must end at the nearest point of the new range. From SR15, where it
            // stands at 30000 or above, SR16 takes it to 20000; from SR16, at 20000 or below, SR14
            // takes it to 27700. A position already inside the new range stays.
            const int after = std::clamp(before, to.range.min, to.range.max);
            EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), after);
            // No hide entries are expected, because the reply before the log was made had already
            // hidden the row. What remains is one range entry, or none when both generators are
            // the same.
            EXPECT_EQ(log.entries.size(), from.range == to.range ? 0u : 1u)
                << "the range told once, no move";
            EXPECT_FALSE(MainForm->model.pending('f'));
            EXPECT_EQ(AcRow(), "hidden");
        }
    }
}

// SR11's range lies wholly below SR15's: the slider takes it whole and stops at its end, and
// where the operator left it is not written over.
TEST_F(VersionWindow, ElevenAfterFifteenEndsInItsOwnRange) {
    // Where the operator left the slider under SR15.
    for (int position : {30000, 42000, 50000}) {
        SCOPED_TRACE(position);
        // From the second round on this also leads back from SR11, so the slider is free to reach
        // the positions above 28520 again.
        Step3("#02SR015\r");
        Control<TTrackBar>("TBfreq")->SetPosition(position);
        // Marks the move as written. With a change still pending the new range would clamp that
        // too, which is the case of the next test.
        WriteStep();
        // Read here and not taken to equal the position: in the first round the slider already
        // stands at 30000 after SR015, so setting it there need not count as a move.
        const std::int32_t value = MainForm->model.value('f');
        const std::string box = Control<TEdit>("Efreq")->Text();
        EventLog log;
        Step3("#02SR011\r");
        EXPECT_EQ(FreqRange(), (Range{17460, 28520}));
        // "Esr SR015" in the entry shows that the range changes while the old generator's code is
        // still on display. The new code is written afterwards.
        EXPECT_EQ(log.entries, std::vector<std::string>{"range 28520 in 17460..28520 Esr SR015"});
        EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), 28520);
        EXPECT_EQ(MainForm->model.value('f'), value);
        EXPECT_EQ(Control<TEdit>("Efreq")->Text(), box);
        EXPECT_FALSE(MainForm->model.pending('f'));
        EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR011");
    }
}

// The operator's change that waits for the write step is clamped with the slider, as the move
// would have been had the range been known.
TEST_F(VersionWindow, AnOperatorsPendingFrequencyIsClampedIntoTheNewRange) {
    // 22000 lies inside the start range and differs from 21435, so this is a real move. It is left
    // unwritten on purpose and is still pending when the version arrives.
    Control<TTrackBar>("TBfreq")->SetPosition(22000);
    EventLog log;
    Step3("#02SR014\r");
    // Compared with a fresh window there is one more entry: after the range the model reports the
    // frequency itself as changed, from 22000 to 27700, and the hiding comes last. The model must
    // hold the clamped value, since that is what the write step will send.
    EXPECT_EQ(log.entries, Then({"range 27700 in 27700..51800 Esr Esr",
                                 "change 27700 in 27700..51800 Esr Esr"},
                                kHide));
    EXPECT_TRUE(MainForm->model.pending('f'));
    EXPECT_EQ(MainForm->model.value('f'), 27700);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), "27700  Hz");
}

TEST_F(VersionWindow, HiddenAcCurrentRowIsStillFilledByTheStatusReply) {
    Step3("#02SR016\r");
    ASSERT_EQ(AcRow(), "hidden");
    // The fourth field of this reply is 456. Hiding the row must not stop its bar and box from
    // following the replies.
    status_display(reply_buffer("#02?1230450304567501\r"));
    EXPECT_EQ(MainForm->model.status().acc, 456);
    EXPECT_EQ(Control<TProgressBar>("PBacc")->Position(), 456);
    EXPECT_EQ(Control<TEdit>("Eacc")->Text(), "456");
    EXPECT_EQ(AcRow(), "hidden");
    // Neither a code without a row nor an empty reply may bring the row back.
    Step3("#02SR013\r");
    Step3("");
    EXPECT_EQ(AcRow(), "hidden") << "never shown again";
}

// Through the real poll cycle: step 3 judges the version reply, step 4 the frequency reply,
// step 10 moves the sliders and step 14 writes what is pending.
class VersionOverTheLine : public PollLine {
  protected:
    // The generator's answers: its version reply and its frequency, each empty for none.
    void Generator(std::string_view version, std::optional<int> frequency) {
        // A query without an entry in the map gets no answer, so an empty version or a missing
        // frequency removes the entry left by an earlier call.
        if (version.empty())
            replies.erase(std::string(query_version));
        else
            replies[std::string(query_version)] = version;
        if (frequency)
            replies[std::string(query_f)] = ValueReply('f', *frequency);
        else
            replies.erase(std::string(query_f));
    }
    // Runs a read pass up to and including its step 14; returns what that step sent.
    std::string RunPassThroughWriteStep() {
        // Remembers how many ticks there are already, so that a write step of an earlier pass is
        // not mistaken for this one.
        const std::size_t from = ticks.size();
        // Stopping before step 15 means that step 14 has run. The check is not a fatal one because
        // those are allowed only in functions that return nothing.
        EXPECT_TRUE(RunUntilStep(15));
        for (std::size_t i = from; i < ticks.size(); ++i)
            if (ticks[i].step == 14) return ticks[i].sent;
        // Needed because the empty string returned below also means "step 14 sent nothing", which
        // the callers expect. Without the failure a step that never ran would pass.
        ADD_FAILURE() << "no step 14";
        return {};
    }
    void PressRead() { QTest::mouseClick(Control<TButton>("Button2")->Widget(), Qt::LeftButton); }
};

// The first read pass after start with the frequency slider untouched: what the generator
// answered is shown, a value outside the row's range with the end the slider stopped at, and
// nothing is written.
struct FirstPass {
    // The slider position and the box text are separate because they differ for a frequency
    // outside the range: the box names the generator's own value and the bound, the slider stands
    // at the bound.
    const char* name;
    std::string_view version;
    std::optional<int> frequency;
    int position;
    std::string efreq;
    std::string code;
    Range range;
    std::string ac_row;
};

void PrintTo(const FirstPass& c, std::ostream* out) {
    *out << c.name;
}

const std::string kWaiting = "waiting.......";

// For SR16 an answer of 25000 shows "25000 Hz > 20000" with the slider at 20000, and 9000 shows
// "9000 Hz < 11000" with it at 11000. Without an answer the slider stays where the range put it
// and the box keeps waiting. The rows without a known generator keep the start range and the
// visible AC row.
const FirstPass kFirstPass[] = {
    {"SR10_f21435", "#02SR010\r", 21435, 21435, "21435  Hz", "SR010", {21435, 40560}, "hidden"},
    // No frequency answer: the frequency is left out of the read-back.
    {"SR10_no_f", "#02SR010\r", {}, 21435, kWaiting, "SR010", {21435, 40560}, "hidden"},
    {"SR11_f21435", "#02SR011\r", 21435, 21435, "21435  Hz", "SR011", {17460, 28520}, "hidden"},
    {"SR11_no_f", "#02SR011\r", {}, 21435, kWaiting, "SR011", {17460, 28520}, "hidden"},
    {"SR12_no_f", "#02SR012\r", {}, 24000, kWaiting, "SR012", {24000, 45000}, "hidden"},
    {"SR12_f30000", "#02SR012\r", 30000, 30000, "30000  Hz", "SR012", {24000, 45000}, "hidden"},
    {"SR14_no_f", "#02SR014\r", {}, 27700, kWaiting, "SR014", {27700, 51800}, "hidden"},
    {"SR15_no_f", "#02SR015\r", {}, 30000, kWaiting, "SR015", {30000, 50000}, "hidden"},
    {"SR16_f25000",
     "#02SR016\r",
     25000,
     20000,
     "25000 Hz > 20000",
     "SR016",
     {11000, 20000},
     "hidden"},
    {"SR16_f15000", "#02SR016\r", 15000, 15000, "15000  Hz", "SR016", {11000, 20000}, "hidden"},
    {"SR16_f9000",
     "#02SR016\r",
     9000,
     11000,
     "9000 Hz < 11000",
     "SR016",
     {11000, 20000},
     "hidden"},
    {"SR16_byte5_zero_no_f",
     "#02SR\0"sv
     "16\r"sv,
     {},
     20000,
     kWaiting,
     "SR",
     {11000, 20000},
     "hidden"},
    {"byte6_not_1", "#02SR026\r", 21435, 21435, "21435  Hz", "SR026", {21435, 40560}, "shown"},
    {"unknown_row_SR13",
     "#02SR013\r",
     30000,
     30000,
     "30000  Hz",
     "SR013",
     {21435, 40560},
     "shown"},
    {"not_accepted",
     "#02SX016\r",
     21435,
     21435,
     "21435  Hz",
     "Unknown",
     {21435, 40560},
     "shown"},
    {"no_reply", "", 21435, 21435, "21435  Hz", "Unknown", {21435, 40560}, "shown"},
};

class VersionFirstPass : public VersionOverTheLine,
                         public ::testing::WithParamInterface<FirstPass> {};

TEST_P(VersionFirstPass, ThePassShowsTheGeneratorsFrequencyAndWritesNothing) {
    const FirstPass& c = GetParam();
    replies = QuietGenerator();
    // Overrides the quiet generator's version and frequency, and has to come before connecting,
    // since the read pass asks for both.
    Generator(c.version, c.frequency);
    Connect();
    // Nothing may be sent even where the range has moved the slider, for instance to 27700 for a
    // silent SR14: a bound reached that way must not be written to the generator.
    EXPECT_EQ(RunPassThroughWriteStep(), "");
    EXPECT_FALSE(MainForm->model.pending('f'));
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), c.position);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), c.efreq);
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), c.code);
    EXPECT_EQ(FreqRange(), c.range);
    EXPECT_EQ(AcRow(), c.ac_row);
    // The following write steps have nothing to send either.
    const std::size_t from = ticks.size();
    // Runs six more ticks after the pass. In them the poti query and the status query go out, and
    // no third frame.
    ASSERT_TRUE(RunTicks(from + 6));
    EXPECT_EQ(FramesFrom(from), std::vector<std::string>({"%05t\r", "%05?\r"}));
    // Counted from the first tick, so the read pass is covered along with the ticks after it.
    for (const std::string& frame : FramesFrom(0))
        EXPECT_NE(frame[0], '#') << frame;
}

INSTANTIATE_TEST_SUITE_P(Rows, VersionFirstPass, ::testing::ValuesIn(kFirstPass),
                         [](const auto& info) { return std::string(info.param.name); });

// A second read pass after Read, when the generator on the port may have been exchanged.
struct SecondPass {
    // The first pass needs a known generator and a frequency. The second may lack either answer,
    // as an empty version or an empty optional.
    const char* name;
    std::string_view first_version;
    int first_frequency;
    std::string_view second_version;
    std::optional<int> second_frequency;
    std::vector<std::string> log;  // in the second pass, with Esr at that moment
    int position;
    std::string efreq;
    Range range;
};

void PrintTo(const SecondPass& c, std::ostream* out) {
    *out << c.name;
}

// The log has no hide entries, because the first pass has already hidden the row, and no change
// entries, because moving the slider to the answer is not an operator's change. For SR15 then SR11
// with 25000, the slider goes from 40000 to the end 28520 at step 3 and on to 25000 once the
// answer is used. Without a second frequency answer the box goes back to waiting and does not keep
// the old value.
const SecondPass kSecondPass[] = {
    {"same_SR12", "#02SR012\r", 30000, "#02SR012\r", 30000, {}, 30000, "30000  Hz", {24000, 45000}},
    {"same_SR16_above_range",
     "#02SR016\r",
     25000,
     "#02SR016\r",
     25000,
     {},
     20000,
     "25000 Hz > 20000",
     {11000, 20000}},
    {"SR15_then_SR11_f25000",
     "#02SR015\r",
     40000,
     "#02SR011\r",
     25000,
     {"range 28520 in 17460..28520 Esr SR015"},
     25000,
     "25000  Hz",
     {17460, 28520}},
    {"SR15_then_SR11_no_f",
     "#02SR015\r",
     40000,
     "#02SR011\r",
     {},
     {"range 28520 in 17460..28520 Esr SR015"},
     28520,
     kWaiting,
     {17460, 28520}},
    {"SR16_then_SR14_no_f",
     "#02SR016\r",
     15000,
     "#02SR014\r",
     {},
     {"range 27700 in 27700..51800 Esr SR016"},
     27700,
     kWaiting,
     {27700, 51800}},
    {"SR11_then_SR16_f18000",
     "#02SR011\r",
     20000,
     "#02SR016\r",
     18000,
     {"range 20000 in 11000..20000 Esr SR011"},
     18000,
     "18000  Hz",
     {11000, 20000}},
    {"SR14_then_unknown",
     "#02SR014\r",
     40000,
     "#02SR013\r",
     40000,
     {},
     40000,
     "40000  Hz",
     {27700, 51800}},
    {"SR14_then_silent", "#02SR014\r", 40000, "", 40000, {}, 40000, "40000  Hz", {27700, 51800}},
};

class VersionSecondPass : public VersionOverTheLine,
                          public ::testing::WithParamInterface<SecondPass> {};

TEST_P(VersionSecondPass, ReadAfterTheFirstPassEndsInTheGeneratorsOwnRange) {
    const SecondPass& c = GetParam();
    replies = QuietGenerator();
    Generator(c.first_version, c.first_frequency);
    Connect();
    RunPassThroughWriteStep();
    // Read before the second pass overwrites it. The check at the end of the test uses it to show
    // that the first reply was accepted, without which the row would not be hidden.
    const std::string first_code = Control<TEdit>("Esr")->Text();

    // The new answers are set before Read is pressed, as if another generator had been plugged in
    // meanwhile. The log starts here too and leaves out the first pass.
    Generator(c.second_version, c.second_frequency);
    EventLog log;
    PressRead();
    EXPECT_EQ(RunPassThroughWriteStep(), "") << "nothing written back";
    EXPECT_EQ(log.entries, c.log);
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Position(), c.position);
    EXPECT_EQ(Control<TEdit>("Efreq")->Text(), c.efreq);
    EXPECT_FALSE(MainForm->model.pending('f'));
    EXPECT_EQ(FreqRange(), c.range);
    EXPECT_EQ(AcRow(), "hidden") << "never shown again";
    // Takes the five characters from byte 3 on, so "#02SR011" with its CR gives "SR011". A silent
    // generator is shown as "Unknown", although range and AC row stay those of the first one.
    const std::string second_code = c.second_version.empty()
                                        ? std::string("Unknown")
                                        : std::string(c.second_version.substr(3, 5));
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), second_code);
    EXPECT_NE(first_code, "Unknown");
}

INSTANTIATE_TEST_SUITE_P(Changes, VersionSecondPass, ::testing::ValuesIn(kSecondPass),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
