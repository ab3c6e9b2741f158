// The generator is written only what the operator set. Read passes after Connect and after
// Read, over a line that answers cleanly, garbles a value into another whole number, delivers
// an answer late or in two pieces, or loses one, put no set frame on the line; what the
// operator then does (a slider moved by a key, a value typed, a set applied) goes out, and
// only that. The real window, timer and poll cycle against a generator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QTimer>

#include "link/frames.h"
#include "sets/parameter_set.h"
#include "tests/sets/set_window.h"
#include "tests/support/panel_control.h"

namespace {

// An SR014 at 35000 Hz, whose every value differs from its slider's start, so that a read-back
// that wrote back would write each of them.
std::map<std::string, std::string> Generator() {
    auto replies = TunedGenerator(35000);
    replies[std::string(query_version)] = "#02SR014\r";
    return replies;
}

// What the line does to the answer to one parameter's query.
struct LineCase {
    const char* name;
    char letter;           // whose answer is spoilt; 0 for none
    std::string at_once;   // what comes in its place when the query is answered
    int rest_ms;           // the rest comes this much later; none when negative
    std::string rest;
    std::string box;       // what the parameter's box shows after the pass
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kAny;  // the box depends on when the pieces came: not judged

// Where the operator reads the parameters the cases spoil.
const std::map<char, const char*> kBoxes = {{'f', "Efreq"}, {'p', "Epower"}, {'s', "Esweep"}};

const LineCase kCases[] = {
    {"clean", 0, "", -1, "", ""},
    // Twelve garbled into ten: a whole reply still, inside the range.
    {"garbled_in_range", 's', "#02s00010\r", -1, "", "10 "},
    // 80 garbled into 680: above the power's range.
    {"garbled_above_range", 'p', "#02p00680\r", -1, "", "680 % > 100"},
    // 35000 garbled into 350: below SR014's range.
    {"garbled_below_range", 'f', "#02f00350\r", -1, "", "350 Hz < 27700"},
    {"late", 'f', "", 70, "#02f35000\r", kAny},
    {"split_within_the_wait", 'p', "#02p0", 5, "0080\r", kAny},
    {"split_beyond_the_wait", 'p', "#02p0", 60, "0080\r", kAny},
    {"frequency_lost", 'f', "", -1, "", "waiting......."},
    {"power_lost", 'p', "", -1, "", "waiting......."},
};

class OperatorWrites : public SetWindow, public ::testing::WithParamInterface<LineCase> {
  protected:
    void SetUp() override {
        SetWindow::SetUp();
        replies = Generator();
        const LineCase& c = GetParam();
        if (!c.letter) return;
        const std::string spoilt = std::string("%05") + c.letter + "\r";
        respond = [this, spoilt, c](const std::string& frame) {
            if (frame != spoilt) {
                const auto it = replies.find(frame);
                return it == replies.end() ? std::string() : it->second;
            }
            if (c.rest_ms >= 0)
                QTimer::singleShot(c.rest_ms, [this, rest = c.rest] { line.Send(rest); });
            return c.at_once;
        };
    }

    // Runs a read pass on into two cycles of the status loop, past its write steps.
    void RunPass() {
        ASSERT_TRUE(RunUntilStep(15));
        ASSERT_TRUE(RunTicks(ticks.size() + 12));
    }

    // Every set frame the panel has written.
    std::vector<std::string> SetFramesWritten() const {
        std::vector<std::string> frames;
        for (const std::string& frame : FramesFrom(0))
            if (frame[0] == '#') frames.push_back(frame);
        return frames;
    }
};

TEST_P(OperatorWrites, ReadPassesWriteNothingAndTheOperatorsActsGoOutExactly) {
    const LineCase& c = GetParam();
    Connect();
    RunPass();
    EXPECT_EQ(SetFramesWritten(), std::vector<std::string>{}) << "after Connect";
    if (c.letter && c.box != kAny) {
        EXPECT_EQ(Control<TEdit>(kBoxes.at(c.letter))->Text(), c.box);
    }
    EXPECT_EQ(Control<TEdit>("Esr")->Text(), "SR014");
    EXPECT_EQ(Control<TTrackBar>("TBfreq")->Min(), 27700);
    EXPECT_EQ(Control<TEdit>("Eup")->Text(), "1000 ") << "an answer no case spoils";

    QTest::mouseClick(Control<TButton>("Button2")->Widget(), Qt::LeftButton);
    RunPass();
    EXPECT_EQ(SetFramesWritten(), std::vector<std::string>{}) << "after Read";
    for (char letter : parameter_letters)
        EXPECT_FALSE(MainForm->model.pending(letter)) << letter;

    // A key on the power slider: two down from where the pass left it, when that is the
    // generator's value; where it is not (no answer, or one outside the range), the key does
    // nothing but say why.
    TTrackBar* slider = Control<TTrackBar>("TBpower");
    const bool answered = c.letter != 'p' || c.rest_ms == 5;
    EXPECT_EQ(slider->Confirmed(), answered);
    const int power = slider->Position() - (answered ? 2 : 0);
    QTest::keyClick(slider->Widget(), Qt::Key_PageUp);
    ASSERT_EQ(slider->Position(), power);
    std::vector<std::string> moved;
    if (answered) {
        moved = {set_frame(5, 'p', power)};
    } else {
        EXPECT_EQ(Control<TLabel>("Lnote")->Caption().rfind("Power not moved: ", 0), 0u)
            << Control<TLabel>("Lnote")->Caption();
    }
    EXPECT_EQ(NextWriteStep(), moved);

    Type(Control<TEdit>("Efreq"), "36000 Hz");
    const std::vector<std::string> typed = {"#05f36000\r"};
    EXPECT_EQ(NextWriteStep(), typed);

    const Values set{30000, 90, 40, 60, 9, 8, 20, 1000};
    const std::string path = Path("set.json");
    std::string error;
    ASSERT_TRUE(write_set_file(path, {"SR014", "2026-03-14T09:26:53+01:00", set}, error));
    std::map<std::string, std::string> seen;
    Press(Qt::Key_O, {ChooseFile(path), Compare(seen, true)});
    EXPECT_EQ(NextWriteStep(), SetFrames(set));

    std::vector<std::string> all = moved;
    all.insert(all.end(), typed.begin(), typed.end());
    for (const std::string& frame : SetFrames(set))
        all.push_back(frame);
    EXPECT_EQ(SetFramesWritten(), all) << "the operator's values and nothing else";
}

INSTANTIATE_TEST_SUITE_P(Lines, OperatorWrites, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
