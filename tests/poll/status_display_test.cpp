// The right-hand column: the poti and status replies on the bars, boxes and run-state
// indicator of the real window, judged by what the controls hold and what they draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "poll/poll_cycle.h"
#include "poll/status_look.h"
#include "tests/poll/poll_line.h"
#include "tests/poll/reply_buffer.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

namespace {

using namespace std::string_view_literals;

// The expected colours are written out here as plain numbers, so a changed colour or threshold in
// the looks shows up as a failure. Red has three parts in this file: the output voltage bar from
// 750 up, the fill for state '0', and the poti bar before its first accepted reply.
constexpr TColor kPotiLow = RGB(0, 128, 64);
constexpr TColor kPotiHigh = RGB(0, 166, 83);
constexpr TColor kOvLow = RGB(128, 128, 255);
constexpr TColor kRed = RGB(255, 0, 0);

// Gives a colour as #rrggbb so that a failed comparison can be read. The low three bytes alone
// take part, so the 0xFFFFFFFF that callers pass for a bar without a colour comes out as #ffffff,
// which matches none of the colours expected in this file.
std::string Hex(TColor c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// QColor hands out its channels as int, RGB wants bytes. The alpha channel is dropped, so colours
// are compared by red, green and blue alone.
TColor FromQColor(const QColor& c) {
    return RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

// The colour drawn in the middle of a bar's filled part; the bar must not be empty.
TColor DrawnBar(const TProgressBar* bar) {
    // Grabbing renders the widget into a picture, so this sees the colour really painted and not
    // the one the control merely holds. Sizes below are taken from the image and not from the
    // widget, because the two differ when the display is scaled.
    const QImage image = bar->Widget()->grab().toImage();
    // Width of the filled part in image pixels, rounded down. A bar from 0 to 100 standing at 80
    // in an image 200 pixels wide gives 160, and the sample is then taken at x = 80. An empty bar
    // would give 0 and sample the background instead. The product is formed in 64 bits, and Max
    // must lie above Min or the division fails.
    const int filled =
        int(qint64(image.width()) * (bar->Position() - bar->Min()) / (bar->Max() - bar->Min()));
    return FromQColor(image.pixelColor(filled / 2, image.height() / 2));
}

// The fill drawn in the middle of the run-state rectangle.
TColor DrawnFill(const TShape* shape) {
    // The centre pixel lies well inside the shape, clear of its outline, so the brush colour is
    // what comes back.
    const QImage image = shape->Widget()->grab().toImage();
    return FromQColor(image.pixelColor(image.width() / 2, image.height() / 2));
}

TEST(StatusLooks, PotiBarColourTurnsAt80) {
    // The pairs sit on both sides of the turn and at the two ends: 79 is still the low colour, 80
    // is already the high one.
    for (auto [position, colour] : std::vector<std::pair<int, TColor>>{
             {0, kPotiLow}, {79, kPotiLow}, {80, kPotiHigh}, {100, kPotiHigh}}) {
        EXPECT_EQ(bar_color(Channel::poti, position), colour) << position;
    }
}

TEST(StatusLooks, OutputVoltageBarColourTurnsAt750) {
    // As for the poti, the turn is pinned from both sides, with 749 below it and 750 as the first
    // red position.
    for (auto [position, colour] : std::vector<std::pair<int, TColor>>{
             {0, kOvLow}, {749, kOvLow}, {750, kRed}, {1000, kRed}}) {
        EXPECT_EQ(bar_color(Channel::ov, position), colour) << position;
    }
}

TEST(StatusLooks, RunStateByteChoosesFillAndText) {
    struct Case {
        unsigned char state;
        TColor fill;
        std::string text;
    };
    // Besides the four known digits, the list takes the neighbours of that range ('/' comes just
    // before '0', '4' just after '3'), a letter, a zero byte, and 0xB1, which is '1' with its top
    // bit set. The last one must not be taken for "on", so the byte has to be compared whole.
    for (const Case& c : std::vector<Case>{{'0', kRed, "off"},
                                           {'1', RGB(0, 128, 0), "on"},
                                           {'2', RGB(255, 128, 64), "blocking"},
                                           {'3', RGB(255, 255, 0), "overvoltage"},
                                           {'4', clBlack, "what"},
                                           {'/', clBlack, "what"},
                                           {'x', clBlack, "what"},
                                           {0, clBlack, "what"},
                                           {0xB1, clBlack, "what"}}) {
        // The number is traced and not the character, because zero and 0xB1 do not print readably.
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(run_state_look(c.state).fill, c.fill);
        EXPECT_EQ(run_state_look(c.state).text, c.text);
    }
    // An unknown state and a missing connection share the black fill, so the text is what tells
    // them apart.
    EXPECT_EQ(no_connection_look().fill, clBlack);
    EXPECT_EQ(no_connection_look().text, std::string("no connection"));
}

class StatusColumn : public ::testing::Test {
  protected:
    // The controls' start texts and colours are part of what the tests check, so the form is
    // created before the test body runs. It must also be exposed before anything is grabbed from
    // it. If that wait fails, the fatal assertion in SetUp keeps the test body from running.
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }
};

// The value and the bar position are kept apart because the bar stops at its ends while the model
// and the text do not: a reply of 150 is held and shown as 150 with the bar at 100, and -5 is
// shown as -5 with the bar at 0.
struct PotiCase {
    std::string_view reply;
    std::int32_t value;
    int position;
    TColor colour;
    std::string text;
};

// The five characters after "#02t" are one number, which may carry leading spaces or a sign. The
// text comes from the number and not from the characters, so "+0081" shows as 81 and " 0042" as
// 42. The rows run one after another on the same window, so each has to replace what the row
// before it left.
const std::vector<PotiCase> kPotiCases = {
    {"#02t00079\r", 79, 79, kPotiLow, "79"},         {"#02t00080\r", 80, 80, kPotiHigh, "80"},
    {"#02t00150\r", 150, 100, kPotiHigh, "150"},     {"#02t-0005\r", -5, 0, kPotiLow, "-5"},
    {"#02t00100\r", 100, 100, kPotiHigh, "100"},     {"#02t 0042\r", 42, 42, kPotiLow, "42"},
    {"#02t+0081\r", 81, 81, kPotiHigh, "81"},        {"#02t    0\r", 0, 0, kPotiLow, "0"},
    {"#02t99999\r", 99999, 100, kPotiHigh, "99999"},
};

// Checks one reading in the places it reaches: the model, the bar's position and colour, and the
// text box. It expects the reply to have been judged already, either by a direct call or by the
// poll cycle.
void ExpectPoti(const PotiCase& c) {
    EXPECT_EQ(MainForm->model.poti(), c.value);
    EXPECT_EQ(Control<TProgressBar>("PB")->Position(), c.position);
    EXPECT_EQ(Hex(Control<TProgressBar>("PB")->BarColor().value_or(0xFFFFFFFF)), Hex(c.colour));
    // At position 0 nothing is filled, so a drawn sample would hit the background. The held colour
    // is still checked above.
    if (c.position > 0) {
        EXPECT_EQ(Hex(DrawnBar(Control<TProgressBar>("PB"))), Hex(c.colour));
    }
    EXPECT_EQ(Control<TEdit>("Epoti")->Text(), c.text);
}

TEST_F(StatusColumn, AcceptedPotiReplyMovesTheBarAndShowsTheValueAsReceived) {
    for (const PotiCase& c : kPotiCases) {
        SCOPED_TRACE(c.reply);
        poti_display(reply_buffer(c.reply));
        ExpectPoti(c);
    }
}

// The sv suffix keeps the full length of a literal with a zero byte in it: the reply starting with
// \0 stays 11 bytes long and does not become empty. The literal with \xd7 is split in two because
// the hex escape would otherwise swallow the digits 064 after it. That reply has the right length
// and fails on the one byte that is no digit.
TEST_F(StatusColumn, PotiReadThatIsNotAcceptedChangesNothing) {
    // Not a poti reply, or one that is not whole: short, garbled, without its CR.
    const std::vector<std::string_view> rejected = {""sv,
                                                    "#02T00090\r"sv,
                                                    "#03t00090\r"sv,
                                                    "#02f00090\r"sv,
                                                    "x#02t00090\r"sv,
                                                    "\0#02t00090\r"sv,
                                                    "#02"sv,
                                                    "#02t00090"sv,
                                                    "#02t0\xd7"
                                                    "064\r"sv,
                                                    "#02t12a45\r"sv,
                                                    "#02t\r"sv,
                                                    "#02t0009\r"sv};
    // First round, on a window that has accepted nothing yet. The start state must survive: no
    // value in the model, the bar at 0 and the box still showing its own name.
    for (std::string_view reply : rejected) {
        SCOPED_TRACE(reply);
        poti_display(reply_buffer(reply));
        EXPECT_EQ(MainForm->model.poti(), std::nullopt) << "nothing accepted";
        EXPECT_EQ(Control<TProgressBar>("PB")->Position(), 0);
        EXPECT_EQ(Control<TProgressBar>("PB")->BarColor(), std::optional<TColor>(kRed))
            << "red until accepted";
        EXPECT_EQ(Control<TEdit>("Epoti")->Text(), "Epoti");
    }
    // Second round, with a reading to lose. 85 differs from the 90 that several rejected replies
    // carry, so one of them slipping through would show, and its colour differs from the red of
    // the start state.
    poti_display(reply_buffer("#02t00085\r"));
    for (std::string_view reply : rejected) {
        SCOPED_TRACE(reply);
        poti_display(reply_buffer(reply));
        EXPECT_EQ(MainForm->model.poti(), 85);
        EXPECT_EQ(Control<TProgressBar>("PB")->Position(), 85);
        EXPECT_EQ(Hex(DrawnBar(Control<TProgressBar>("PB"))), Hex(kPotiHigh));
        EXPECT_EQ(Control<TEdit>("Epoti")->Text(), "85");
    }
}

// What one status reply leaves in the column, field by field in the order phase, current,
// tracking, AC current, output voltage.
struct StatusCase {
    // The reply holds five numbers of three characters and then the state byte, so
    // "1230450300007501" reads as 123, 045, 030, 000, 750 and '1'. Positions and texts have arrays
    // of their own because they part from the values: the bars stop at their ends, and the
    // tracking text is the value less 30.
    std::string_view reply;
    std::array<std::int32_t, 5> values;
    std::array<int, 5> positions;
    std::array<std::string, 5> texts;
    TColor ov_colour;
    unsigned char state;
    TColor fill;
    std::string state_text;
};

// Tracking 0 is shown as -30, 30 as 0 and 99 as 69, while its bar stops at 60. Current 999 stops
// its bar at 700, and -5 leaves it at 0. The last row has spaces and signs inside the fields and
// splits into 7, -5, 12, 0 and 300. Its state '9' is unknown, yet the reply is accepted and its
// numbers are shown.
const std::vector<StatusCase> kStatusCases = {
    {"#02?1230450300007501\r",
     {123, 45, 30, 0, 750},
     {123, 45, 30, 0, 750},
     {"123", "45", "0", "0", "750"},
     kRed,
     '1',
     RGB(0, 128, 0),
     "on"},
    {"#02?0000000000007490\r",
     {0, 0, 0, 0, 749},
     {0, 0, 0, 0, 749},
     {"0", "0", "-30", "0", "749"},
     kOvLow,
     '0',
     kRed,
     "off"},
    {"#02?5009990600001002\r",
     {500, 999, 60, 0, 100},
     {500, 700, 60, 0, 100},
     {"500", "999", "30", "0", "100"},
     kOvLow,
     '2',
     RGB(255, 128, 64),
     "blocking"},
    {"#02?0010010999999993\r",
     {1, 1, 99, 999, 999},
     {1, 1, 60, 999, 999},
     {"1", "1", "69", "999", "999"},
     kRed,
     '3',
     RGB(255, 255, 0),
     "overvoltage"},
    {"#02?  7-05+12  03009\r",
     {7, -5, 12, 0, 300},
     {7, 0, 12, 0, 300},
     {"7", "-5", "-18", "0", "300"},
     kOvLow,
     '9',
     clBlack,
     "what"},
};

// The run-state indicator as held and as drawn; the label keeps its left edge.
void ExpectIndicator(TColor fill, const std::string& text) {
    // The held brush and the painted pixel are checked separately, since the first does not show
    // that painting uses it.
    EXPECT_EQ(Hex(Control<TShape>("Sh")->BrushColor()), Hex(fill));
    EXPECT_EQ(Hex(DrawnFill(Control<TShape>("Sh"))), Hex(fill));
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), text);
    EXPECT_EQ(Control<TLabel>("Lerr")->Left(), 318);
}

// Compares the whole column with one case. The run-state byte and the indicator are separate
// fields of the case, because after a rejected reply the model keeps the last byte, such as '1',
// while the indicator already says "no connection".
void ExpectColumn(const StatusCase& c) {
    TMainForm& f = *MainForm;
    const StatusReading status = MainForm->model.status();
    const std::array<std::int32_t, 5> stores = {status.phase, status.current, status.tracking,
                                                status.acc, status.ov};
    // The bars, the boxes and the stored values are listed in the field order of StatusCase, so
    // one index reaches the same quantity in each array. A change of order in one list has to be
    // made in the others too.
    const std::array<TProgressBar*, 5> bars = {
        Control<TProgressBar>(f, "PBP"), Control<TProgressBar>(f, "PBC"),
        Control<TProgressBar>(f, "PBT"), Control<TProgressBar>(f, "PBacc"),
        Control<TProgressBar>(f, "PBov")};
    const std::array<TEdit*, 5> edits = {Control<TEdit>(f, "Ephase"), Control<TEdit>(f, "Ecurent"),
                                         Control<TEdit>(f, "Etracking"), Control<TEdit>(f, "Eacc"),
                                         Control<TEdit>(f, "Eov")};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(edits[i]->Name());
        EXPECT_EQ(stores[i], c.values[i]);
        EXPECT_EQ(bars[i]->Position(), c.positions[i]);
        EXPECT_EQ(edits[i]->Text(), c.texts[i]);
    }
    EXPECT_EQ(Hex(Control<TProgressBar>(f, "PBov")->BarColor().value_or(0xFFFFFFFF)),
              Hex(c.ov_colour));
    // An output voltage of 0 leaves no filled part to sample.
    if (c.positions[4] > 0) {
        EXPECT_EQ(Hex(DrawnBar(Control<TProgressBar>(f, "PBov"))), Hex(c.ov_colour));
    }
    // The other four bars keep the colours they started with.
    EXPECT_EQ(Control<TProgressBar>(f, "PBP")->BarColor(),
              std::optional<TColor>(RGB(255, 128, 128)));
    // This bar has no colour of its own, which the control reports as an empty optional and not as
    // some default colour.
    EXPECT_FALSE(Control<TProgressBar>(f, "PBC")->BarColor().has_value());
    EXPECT_EQ(Control<TProgressBar>(f, "PBT")->BarColor(), std::optional<TColor>(clBlack));
    EXPECT_EQ(Control<TProgressBar>(f, "PBacc")->BarColor(), std::optional<TColor>(RGB(0, 128, 0)));
    EXPECT_EQ(MainForm->model.status().run_state, c.state);
    ExpectIndicator(c.fill, c.state_text);
}

TEST_F(StatusColumn, AcceptedStatusReplyFillsTheColumnAndTheIndicator) {
    // One window serves the whole table, so a field left unwritten by a reply would still show the
    // previous row's number and fail.
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.reply);
        status_display(reply_buffer(c.reply));
        ExpectColumn(c);
    }
}

// A number that no reply has renewed for two seconds, or whose line is lost, is grey: the
// operator does not take it for the generator's state now. A fresh reply gives the colour back.
TEST_F(StatusColumn, NumbersNoReplyHasRenewedForTwoSecondsAreShownGrey) {
    const std::vector<TEdit*> status = {Control<TEdit>("Ephase"), Control<TEdit>("Ecurent"),
                                        Control<TEdit>("Etracking"), Control<TEdit>("Eacc"),
                                        Control<TEdit>("Eov")};
    // Reads the six text colours afresh at each call, the five status boxes first and the poti
    // last. The expected lists below rely on that order.
    auto colours = [&] {
        std::vector<std::string> seen;
        for (TEdit* edit : status)
            seen.push_back(Hex(edit->FontColor()));
        seen.push_back(Hex(Control<TEdit>("Epoti")->FontColor()));
        return seen;
    };
    const std::string black = Hex(clBlack), grey = Hex(clGray);
    const std::vector<std::string> all_black(6, black), all_grey(6, grey);

    poti_display(reply_buffer("#02t00042\r"));
    status_display(reply_buffer("#02?1230450300007501\r"));
    // An empty read straight after good ones counts as a missed reply, but the readings are
    // younger than two seconds and stay black.
    status_display(reply_buffer(""));
    EXPECT_EQ(colours(), all_black) << "a reply missed now and then is no reason";

    // Waits 100 ms beyond the two seconds. The empty status read that follows renews nothing, and
    // the poti's box is expected to be grey by then as well.
    QTest::qWait(2100);
    status_display(reply_buffer(""));
    EXPECT_EQ(colours(), all_grey);
    EXPECT_EQ(Control<TEdit>("Ephase")->Text(), "123") << "the last reading stays, grey";

    status_display(reply_buffer("#02?1230450300007501\r"));
    // Five black entries and a grey one: a status reply renews the status numbers alone.
    std::vector<std::string> status_back(5, black);
    status_back.push_back(grey);
    EXPECT_EQ(colours(), status_back) << "the poti waits for its own reply";
    poti_display(reply_buffer("#02t00043\r"));
    EXPECT_EQ(colours(), all_black);

    // Here no time passes after the fresh replies, so the grey can come from the lost line alone
    // and not from age.
    MainForm->model.LoseLine("Input/output error");
    EXPECT_EQ(colours(), all_grey) << "a lost line makes them old at once";
}

// Some of these replies have the full length and fail on their content: in "#02? 7-abc-05+12300x"
// the second field is no number, and in "#02?12304503000075x1" the fifth is "75x". Others lack the
// CR or one of the sixteen characters between '?' and CR. The indicator changes even so, while the
// numbers must not.
TEST_F(StatusColumn, StatusReadThatIsNotAcceptedShowsNoConnectionAndKeepsTheRest) {
    // Not a status reply, or one that is not whole: short, garbled, without its CR.
    const std::vector<std::string_view> rejected = {""sv,
                                                    "x#02?1230450300007501\r"sv,
                                                    "\0#02?1230450300007501\r"sv,
                                                    "#02t1230450300007501\r"sv,
                                                    "#20?1230450300007501\r"sv,
                                                    "#02"sv,
                                                    "#02?1230450300007501"sv,
                                                    "#02?123045030000750\r"sv,
                                                    "#02?400320\r"sv,
                                                    "#02?12"sv,
                                                    "#02? 7-abc-05+12300x\r"sv,
                                                    "#02?12304503000075x1\r"sv};
    // On a fresh window the boxes still show their own names and the output voltage bar has no
    // colour. A rejected reply must leave both so.
    for (std::string_view reply : rejected) {
        SCOPED_TRACE(reply);
        status_display(reply_buffer(reply));
        ExpectIndicator(clBlack, "no connection");
        EXPECT_FALSE(Control<TProgressBar>("PBov")->BarColor().has_value())
            << "default until accepted";
        EXPECT_EQ(Control<TEdit>("Ephase")->Text(), "Ephase");
        EXPECT_EQ(Control<TEdit>("Eov")->Text(), "Eov");
    }

    // The same replies again after a good one. The indicator has to leave "on" for "no
    // connection", while the model keeps state '1' and the five numbers, and the bars and boxes
    // keep showing them.
    status_display(reply_buffer("#02?1230450300007501\r"));
    for (std::string_view reply : rejected) {
        SCOPED_TRACE(reply);
        status_display(reply_buffer(reply));
        ExpectIndicator(clBlack, "no connection");
        EXPECT_EQ(MainForm->model.status().run_state, '1');
        EXPECT_EQ(MainForm->model.status().phase, 123);
        EXPECT_EQ(MainForm->model.status().current, 45);
        EXPECT_EQ(MainForm->model.status().tracking, 30);
        EXPECT_EQ(MainForm->model.status().acc, 0);
        EXPECT_EQ(MainForm->model.status().ov, 750);
        EXPECT_EQ(Control<TProgressBar>("PBP")->Position(), 123);
        EXPECT_EQ(Control<TProgressBar>("PBT")->Position(), 30);
        EXPECT_EQ(Control<TProgressBar>("PBov")->Position(), 750);
        EXPECT_EQ(Hex(DrawnBar(Control<TProgressBar>("PBov"))), Hex(kRed));
        EXPECT_EQ(Control<TEdit>("Ecurent")->Text(), "45");
        EXPECT_EQ(Control<TEdit>("Etracking")->Text(), "0");
    }
}

// Through the real poll cycle: the poti is asked for at step 15 and judged at step 17, the
// status asked for at step 18 and judged at step 19, one cycle of the status loop each.
class ColumnOverTheLine : public PollLine {
  protected:
    // Connects and runs the read pass; the next tick runs step 14.
    void StartStatusLoop() {
        // The answers must be in place before connecting, because the read pass starts asking as
        // soon as the line is up.
        replies = QuietGenerator();
        Connect();
        ASSERT_TRUE(RunUntilStep(14));
    }
    // The generator's next answer to a query; empty for none.
    void Answer(std::string_view query, std::string_view reply) {
        // Silence is a query without an entry in the map, so an empty reply erases the entry and
        // does not store an empty string.
        if (reply.empty())
            replies.erase(std::string(query));
        else
            replies[std::string(query)] = reply;
    }
};

TEST_F(ColumnOverTheLine, PotiReplyIsShownAtStepSeventeen) {
    StartStatusLoop();
    // Points at the case last shown, or is null before the first. The table is a constant that
    // outlives the test, so the pointer stays good from one round to the next.
    const PotiCase* shown = nullptr;
    for (const PotiCase& c : kPotiCases) {
        SCOPED_TRACE(c.reply);
        Answer(query_t, c.reply);
        // Stops with step 17 still to run. The reply has been received by now, but the box must
        // still show the previous reading, or its own name in the first round. Running on to the
        // next step 14 then takes the cycle through step 17.
        ASSERT_TRUE(RunUntilStep(17));
        EXPECT_EQ(Control<TEdit>("Epoti")->Text(), shown ? shown->text : std::string("Epoti"))
            << "not yet judged";
        ASSERT_TRUE(RunUntilStep(14));
        ExpectPoti(c);
        shown = &c;
    }
    // A generator that stops answering leaves the last reading up.
    Answer(query_t, "");
    ASSERT_TRUE(RunUntilStep(14));
    ExpectPoti(*shown);
}

TEST_F(ColumnOverTheLine, StatusReplyIsShownAtStepNineteen) {
    StartStatusLoop();
    const StatusCase* shown = nullptr;
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.reply);
        Answer(query_status, c.reply);
        // The same check for the status: before step 19 runs, the column still holds the previous
        // case whole.
        ASSERT_TRUE(RunUntilStep(19));
        if (shown) {
            SCOPED_TRACE("not yet judged");
            ExpectColumn(*shown);
        } else {
            EXPECT_EQ(Control<TShape>("Sh")->BrushColor(), clPurple)
                << "the start state until step 19";
        }
        ASSERT_TRUE(RunUntilStep(14));
        ExpectColumn(c);
        shown = &c;
    }
}

TEST_F(ColumnOverTheLine, StatusReadThatHoldsNothingShowsNoConnectionEveryCycle) {
    StartStatusLoop();
    const StatusCase& on = kStatusCases.front();
    Answer(query_status, on.reply);
    ASSERT_TRUE(RunUntilStep(14));
    ExpectColumn(on);
    // Silent, then a reply behind a stray byte, then silent again.
    for (std::string_view reply : {""sv, "\n#02?0000000000007490\r"sv, ""sv}) {
        SCOPED_TRACE(reply);
        Answer(query_status, reply);
        ASSERT_TRUE(RunUntilStep(14));
        // The good case with its fill and text replaced: the numbers, colours and state byte of
        // the last accepted reply must stay. The reply behind the newline would be a good one by
        // itself, so taking it would show zeros and "off" here.
        ExpectColumn({on.reply, on.values, on.positions, on.texts, on.ov_colour, on.state, clBlack,
                      "no connection"});
    }
    // One good reply is enough to bring the indicator back from "no connection".
    Answer(query_status, on.reply);
    ASSERT_TRUE(RunUntilStep(14));
    ExpectColumn(on);
}

}  // namespace
