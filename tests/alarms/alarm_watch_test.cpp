// The alarms the record raises, through the watch with its clock given in: a file that takes
// nothing, a recording that stopped or could not start, a run judged reject; the alarm line,
// Acknowledge, the return and the `alarm` events in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alarms/alarm_texts.h"
#include "alarms/alarm_watch.h"

namespace {

using namespace std::chrono_literals;

class Watch : public ::testing::Test {
  protected:
    Stamp now{};
    std::vector<ProcessEvent> events;
    AlarmWatch watch{[this] { return now; },
                     [this](const AlarmTransition& t) { events.push_back(alarm_event(t)); }};

    void Pass(std::chrono::seconds s) {
        now.wall += s;
        now.mono += s;
    }
    // The alarm events so far, as "subject before>after", and forgotten.
    std::vector<std::string> Told() {
        std::vector<std::string> told;
        for (const ProcessEvent& e : events) {
            EXPECT_EQ(e.kind, EventKind::alarm);
            EXPECT_EQ(e.word, "alarm");
            told.push_back(e.subject + " " + e.before + ">" + e.after);
        }
        events.clear();
        return told;
    }
    std::string Line() const { return alarm_line_text(watch.Book()).toStdString(); }
    bool LineSays(const std::string& text) const { return Line().find(text) != std::string::npos; }
    int Latest() const { return watch.Book().History().back().id; }
    RecordState Failed(const char* problem) const { return {false, false, 0, problem, now}; }
};

TEST_F(Watch, AFileThatTakesNothingStandsUntilItTakesRowsAgain) {
    const RecordState recording{true, false, 0, {}, now};
    watch.See(recording);
    EXPECT_TRUE(Told().empty());

    Pass(3s);
    const Stamp raised = now;
    watch.See({true, true, 12, {}, recording.since});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at.mono, raised.mono);
    EXPECT_EQ(events[0].detail, "The record takes nothing: 12 rows dropped");
    EXPECT_EQ(Told(), (std::vector<std::string>{"record_failing normal>active"}));
    EXPECT_TRUE(LineSays("Record failing: active")) << Line();
    EXPECT_EQ(Line().substr(0, 8), clock_text(raised.wall));

    // Still stuck, more rows gone: the same alarm, its value brought up to date.
    Pass(1s);
    watch.See({true, true, 40, {}, recording.since});
    EXPECT_TRUE(Told().empty());
    ASSERT_EQ(watch.Book().Standing().size(), 1u);
    EXPECT_EQ(watch.Book().Standing().front()->value.English(), "40 rows");
    EXPECT_EQ(watch.Book().Standing().front()->count, 1);

    watch.Acknowledge(Latest());
    EXPECT_TRUE(LineSays("Record failing: acknowledged")) << Line();
    watch.See(recording);
    EXPECT_EQ(Told(), (std::vector<std::string>{"record_failing active>acknowledged",
                                                "record_failing acknowledged>normal"}));
    EXPECT_EQ(Line(), "");
}

// A recording that stopped on a problem, or could not start, is a fact: raised and returned at
// once, it stands until acknowledged, and the same problem seen again is no new one. A later
// Start that fails again is a new failure, even for the same reason.
TEST_F(Watch, ARecordThatStoppedOrCouldNotStartStandsUntilAcknowledged) {
    const RecordState recording{true, false, 0, {}, now};
    watch.See(recording);
    Pass(5s);
    watch.See({false, false, 0, "events file: No space left on device", recording.since});
    EXPECT_EQ(events.at(0).detail, "The record stopped: events file: No space left on device");
    EXPECT_EQ(Told(), (std::vector<std::string>{"record_failing normal>active",
                                                "record_failing active>returned"}));
    EXPECT_TRUE(LineSays("Record failing: returned")) << Line();
    watch.See({false, false, 0, "events file: No space left on device", recording.since});
    EXPECT_TRUE(Told().empty());

    watch.AcknowledgeAll();
    EXPECT_EQ(Told(), (std::vector<std::string>{"record_failing returned>normal"}));
    EXPECT_EQ(Line(), "");

    for (int attempt = 0; attempt < 2; ++attempt) {
        Pass(20s);
        watch.See(Failed("/gone/run.csv: No such file or directory"));
        EXPECT_EQ(Told(), (std::vector<std::string>{"record_failing normal>active",
                                                    "record_failing active>returned"}))
            << "attempt " << attempt;
        EXPECT_TRUE(LineSays("Record failing: returned")) << Line();
        watch.Acknowledge(Latest());
        EXPECT_EQ(Told(), (std::vector<std::string>{"record_failing returned>normal"}));
    }
}

struct VerdictCase {
    const char* name;
    EventKind kind;
    VerdictWord word;
    bool raises;
};

const std::vector<VerdictCase> kVerdicts = {
    {"reject", EventKind::verdict, VerdictWord::reject, true},
    {"pass", EventKind::verdict, VerdictWord::pass, false},
    {"suspect", EventKind::verdict, VerdictWord::suspect, false},
    {"incomplete", EventKind::verdict, VerdictWord::incomplete, false},
    {"reject_word_of_another_event", EventKind::parameter, VerdictWord::reject, false},
};

class Verdicts : public Watch, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdicts, OnlyARejectRaisesAndItStandsUntilAcknowledged) {
    const VerdictCase& c = GetParam();
    for (int run = 0; run < 2; ++run) {
        Pass(30s);
        watch.OnEvent({now, c.kind, "verdict", "2024-05-01T10:00:00Z", {},
                       verdict_word(c.word), "mean power 40 below 55"});
        if (!c.raises) {
            EXPECT_TRUE(Told().empty());
            EXPECT_EQ(Line(), "");
            continue;
        }
        EXPECT_EQ(events.at(0).detail, "A run was judged reject: mean power 40 below 55");
        EXPECT_EQ(Told(), (std::vector<std::string>{"run_rejected normal>active",
                                                    "run_rejected active>returned"}))
            << "run " << run;
        EXPECT_TRUE(LineSays("Run rejected: returned")) << Line();
        EXPECT_EQ(watch.Book().Standing().front()->value.English(), "mean power 40 below 55");
        watch.Acknowledge(Latest());
        EXPECT_EQ(Told(), (std::vector<std::string>{"run_rejected returned>normal"}));
        EXPECT_EQ(Line(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Words, Verdicts, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
