// Under the real window, timer and poll cycle: a poti or status reply counts only when it is
// whole, a reply handed over in two reads counts as one, and the operator is never blocked by
// a message: Start and Stop reach the line or say that they did not, in the window and in the
// events record.
#include <gtest/gtest.h>

#include <termios.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QTest>

#include "link/frames.h"
#include "platform/window/application.h"
#include "record/trend_page.h"
#include "tests/poll/poll_line.h"
#include "tests/support/panel_control.h"
#include "tests/support/temp_dir.h"
#include "tests/support/file_text.h"
#include "tests/support/window_support.h"
#include "ui/main.h"

namespace {

// Field i of a CSV line without quoted commas.
std::string Field(const std::string& line, std::size_t i) {
    std::stringstream in(line);
    std::string field;
    for (std::size_t n = 0; n <= i; ++n)
        std::getline(in, field, ',');
    return field;
}

class WholeReplies : public PollLine {
  protected:
    void SetUp() override {
        PollLine::SetUp();
        // The generator's answer comes in the pieces of `pieces`: the first at once, each next
        // one while the panel waits for the rest of the reply.
        respond = [this](const std::string& frame) {
            later.clear();
            const auto piece = pieces.find(frame);
            if (piece == pieces.end() || piece->second.empty()) return replies[frame];
            later.assign(piece->second.begin() + 1, piece->second.end());
            return piece->second.front();
        };
        MainForm->Cycle().SetReplyWait([this](auto) {
            if (later.empty()) return false;
            const std::string rest = later.front();
            later.erase(later.begin());
            line.Send(rest);
            return line.WaitQueued(rest.size());
        });
    }

    // Stops the recording and waits until its files are written and closed.
    void StopRecording() {
        MainForm->Record().Stop();
        ASSERT_TRUE(WaitFor([&] {
            const auto events = Lines((folder / "run.events.csv").string());
            return !events.empty() && Field(events.back(), 2) == "record_stopped";
        }));
    }

    std::map<std::string, std::vector<std::string>> pieces;
    std::vector<std::string> later;
    TempDir folder;
};

struct ReplyCase {
    const char* what;
    std::vector<std::string> poti;    // as the generator hands it over
    std::vector<std::string> status;  // as the generator hands it over
    bool whole;
    const char* epoti = nullptr;  // what the window shows, and the record keeps, when whole
    const char* ephase = nullptr;
    const char* state = nullptr;
};

TEST_F(WholeReplies, PotiAndStatusRepliesCountOnlyWhenWhole) {
    const std::vector<ReplyCase> cases = {
        {"whole", {"#02t00042\r"}, {"#02?1230450300007501\r"}, true, "42", "123", "on"},
        {"short", {"#02t0042\r"}, {"#02?400320\r"}, false},
        {"split in two reads",
         {"#02t0", "0057\r"},
         {"#02?2340", "450300007500\r"},
         true,
         "57",
         "234",
         "off"},
        {"garbled",
         {"#02t0\xd7"
          "064\r"},
         {"#02?123045030\xb0"
          "007501\r"},
         false},
        {"cut off, the rest never comes", {"#02t00"}, {"#02?12304503000075"}, false},
        {"split in three reads",
         {"#", "02t00", "061\r"},
         {"#02?", "3450450300", "007502\r"},
         true,
         "61",
         "345",
         "blocking"},
    };
    replies = QuietGenerator();
    Connect();
    ASSERT_TRUE(RunUntilStep(14));
    ASSERT_TRUE(MainForm->Record().Start((folder / "run.csv").string()));

    const ReplyCase* shown = nullptr;
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        pieces[std::string(query_t)] = c.poti;
        pieces[std::string(query_status)] = c.status;
        ASSERT_TRUE(RunUntilStep(14));
        if (c.whole) shown = &c;
        ASSERT_TRUE(shown);
        EXPECT_EQ(Control<TEdit>("Epoti")->Text(), shown->epoti);
        EXPECT_EQ(Control<TEdit>("Ephase")->Text(), shown->ephase);
        EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), c.whole ? c.state : "no connection");
    }
    StopRecording();

    // A row for each whole status reply, none for the others.
    const std::vector<std::string> rows = Lines((folder / "run.csv").string());
    std::vector<std::string> kept;
    for (std::size_t i = 1; i < rows.size(); ++i)
        kept.push_back(Field(rows[i], 2) + " " + Field(rows[i], 3) + " " + Field(rows[i], 8));
    EXPECT_EQ(kept, (std::vector<std::string>{"42 123 on", "57 234 off", "61 345 blocking"}));
}

// The line stalls (its output held with tcflow) while the status loop runs: the failure shows
// in a box that blocks nothing. Start pressed meanwhile says in the box and in the events
// record that it was not sent. Once the line is back the box says so, and Stop pressed while it
// still stands reaches the line before the next tick.
TEST_F(WholeReplies, StopPressedOnceTheLineIsBackReachesItWithinOneTick) {
    replies = QuietGenerator();
    Connect();
    ASSERT_TRUE(RunUntilStep(14));
    ASSERT_TRUE(MainForm->Record().Start((folder / "run.csv").string()));
    ErrorBoxWatcher watcher(60000);  // the operator leaves the box standing

    ASSERT_EQ(tcflow(line.port_side(), TCOOFF), 0);
    ASSERT_TRUE(WaitFor([&] { return watcher.Seen().size() == 1; }, 10000));
    const std::string failure = watcher.Seen()[0].text;
    EXPECT_NE(failure.find(" query was not sent: "), std::string::npos) << failure;
    EXPECT_EQ(failure.find('%'), std::string::npos) << "no bytes in the message: " << failure;
    EXPECT_EQ(Control<TLabel>("Lerr")->Caption(), "no connection");

    QTest::mouseClick(Control<TButton>("Button4")->Widget(), Qt::LeftButton);
    std::optional<ErrorBoxSeen> box = StandingErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text.rfind("Start was not sent: ", 0), 0u) << box->text;

    ASSERT_EQ(tcflow(line.port_side(), TCOON), 0);
    ASSERT_TRUE(WaitFor([&] {
        box = StandingErrorBox();
        return box && box->note == "The line to " + line.path() + " is back.";
    }));
    ASSERT_TRUE(WaitFor([&] { return Control<TLabel>("Lerr")->Caption() != "no connection"; }))
        << "the status answers again";
    Collect(20);

    const std::size_t tick = ticks.size();
    QTest::mouseClick(Control<TButton>("Button5")->Widget(), Qt::LeftButton);
    EXPECT_TRUE(Application->ErrorBoxOpen()) << "the box still stands";
    Collect(50);
    std::size_t reached = tick - 1;
    while (reached < ticks.size() && ticks[reached].sent.find(action_stop) == std::string::npos)
        ++reached;
    ASSERT_LT(reached, ticks.size()) << "Stop reached the line";
    EXPECT_LE(reached, tick) << "within the tick it was pressed in";
    EXPECT_EQ(watcher.Seen().size(), 1u) << "one box for the whole episode";
    StopRecording();

    std::vector<std::string> events;
    for (const std::string& row : Lines((folder / "run.events.csv").string()))
        if (Field(row, 2) != "run_state") events.push_back(Field(row, 2));
    const std::vector<std::string> expected = {"event",         "record_started", "line_lost",
                                               "start_failed",  "line_back",      "stop",
                                               "record_stopped"};
    std::vector<std::string> seen;
    for (const std::string& e : events)
        if (std::find(expected.begin(), expected.end(), e) != expected.end() &&
            (seen.empty() || seen.back() != e))
            seen.push_back(e);
    EXPECT_EQ(seen, expected);
}

}  // namespace
