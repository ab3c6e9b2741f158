// The alarms' state machine as a table: each case a script of what happened, second by
// second, and the transitions and states it must give.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "alarms/alarm_book.h"
#include "alarms/alarm_texts.h"
#include "alarms/alarm_watch.h"
#include "tests/support/word_catalogue.h"

namespace {

using namespace std::chrono_literals;

// One step of a script: at second t, raise (+), clear (-) or acknowledge (a, the latest
// alarm of the condition; A, all) a condition.
struct Step {
    int t;
    char what;
    // Defaulted so that scripts about a single condition can give just the time and the action;
    // 'A' ignores it.
    AlarmCondition condition = AlarmCondition::blocking;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // Every transition, as "condition before>after" in order.
    std::vector<std::string> transitions;
    // The standing alarms afterwards, newest first, as "condition state count".
    std::vector<std::string> standing;
};

constexpr auto B = AlarmCondition::blocking;
constexpr auto V = AlarmCondition::output_voltage_high;
constexpr auto L = AlarmCondition::line_lost;

// Moves both clocks by the same amount from one zero, so a step's second can be compared on either
// of them.
Stamp At(int seconds) {
    const Stamp zero{};
    return {zero.wall + std::chrono::seconds(seconds), zero.mono + std::chrono::seconds(seconds)};
}

// Two cases pin the 10 s limit from both sides. Normal at second 2 and raised at 11 is a gap of 9
// s: the alarm is reopened as acknowledged with count 2. Raised at 12 the gap is exactly 10 s, so
// a new alarm starts as active with count 1. The count grows when a condition comes back, not when
// it is raised while already active: the chattering script has three raises with a return between
// them and ends at 3, while raises at 0 and 1 with no return leave 1.
const std::vector<Case> kCases = {
    {"raised, acknowledged, returned",
     {{0, '+'}, {1, 'a'}, {2, '-'}},
     {"blocking normal>active", "blocking active>acknowledged", "blocking acknowledged>normal"},
     {}},
    {"raised, returned, acknowledged",
     {{0, '+'}, {1, '-'}, {2, 'a'}},
     {"blocking normal>active", "blocking active>returned", "blocking returned>normal"},
     {}},
    {"standing, not acknowledged", {{0, '+'}, {1, '+'}}, {"blocking normal>active"},
     {"blocking active 1"}},
    {"returned, waiting to be acknowledged", {{0, '+'}, {1, '-'}, {3, '-'}},
     {"blocking normal>active", "blocking active>returned"}, {"blocking returned 1"}},
    {"chattering before acknowledgement: one alarm, counted",
     {{0, '+'}, {1, '-'}, {2, '+'}, {3, '-'}, {4, '+'}},
     {"blocking normal>active", "blocking active>returned", "blocking returned>active",
      "blocking active>returned", "blocking returned>active"},
     {"blocking active 3"}},
    {"back within 10 s of going normal: the same alarm, still acknowledged",
     {{0, '+'}, {1, 'a'}, {2, '-'}, {11, '+'}},
     {"blocking normal>active", "blocking active>acknowledged", "blocking acknowledged>normal",
      "blocking normal>acknowledged"},
     {"blocking acknowledged 2"}},
    {"back 10 s after going normal: a new alarm",
     {{0, '+'}, {1, 'a'}, {2, '-'}, {12, '+'}},
     {"blocking normal>active", "blocking active>acknowledged", "blocking acknowledged>normal",
      "blocking normal>active"},
     {"blocking active 1"}},
    {"acknowledging twice changes nothing more",
     {{0, '+'}, {1, 'a'}, {2, 'a'}},
     {"blocking normal>active", "blocking active>acknowledged"}, {"blocking acknowledged 1"}},
    {"clearing what never came changes nothing", {{0, '-'}}, {}, {}},
    {"several conditions: newest first, all acknowledged at once",
     {{0, '+', B}, {1, '+', V}, {2, '+', L}, {3, '-', V}, {4, 'A'}},
     {"blocking normal>active", "output_voltage_high normal>active", "line_lost normal>active",
      "output_voltage_high active>returned", "line_lost active>acknowledged",
      "output_voltage_high returned>normal", "blocking active>acknowledged"},
     {"line_lost acknowledged 1", "blocking acknowledged 1"}},
};

class AlarmBookTable : public ::testing::TestWithParam<Case> {};

// Plays one script on a fresh book and compares three views of the outcome: the transitions each
// call returned, the size of the book's own history, and the alarms still standing. A step that
// changes nothing returns no transitions, so it adds nothing to the expected list.
TEST_P(AlarmBookTable, GivesItsTransitionsAndStates) {
    const Case& c = GetParam();
    AlarmBook book;
    std::vector<std::string> told;
    for (const Step& s : c.steps) {
        std::vector<AlarmTransition> transitions;
        switch (s.what) {
            case '+':
                // The texts are the same for every raise because this table compares only
                // conditions, states and counts; the texts have their own test below.
                transitions = book.Raise(s.condition, At(s.t), {"message"}, {"812"}, {"750"});
                break;
            case '-':
                transitions = book.Clear(s.condition, At(s.t));
                break;
            case 'a':
                // Acknowledge needs an alarm's id, which the script does not know, so it is looked
                // up by condition. The first match will do: each 'a' in the table comes while its
                // condition has had a single alarm, so its entries share one id. A script that
                // acknowledges after a second alarm of the same condition would depend on the
                // order of the history.
                for (const AlarmTransition& t : book.History())
                    if (t.condition == s.condition) {
                        transitions = book.Acknowledge(t.id, At(s.t));
                        break;
                    }
                break;
            case 'A':
                transitions = book.AcknowledgeAll(At(s.t));
                break;
        }
        for (const AlarmTransition& t : transitions) {
            // One step can give several transitions, as 'A' does, and each must carry that step's
            // time.
            EXPECT_EQ(t.at.mono, At(s.t).mono);
            told.push_back(std::string(condition_word(t.condition)) + " " + state_word(t.before) +
                           ">" + state_word(t.after));
        }
    }
    EXPECT_EQ(told, c.transitions);
    // The history must hold exactly the transitions that were returned, no more and no fewer.
    ASSERT_EQ(book.History().size(), told.size());
    std::vector<std::string> standing;
    for (const Alarm* a : book.Standing())
        standing.push_back(std::string(condition_word(a->condition)) + " " +
                           state_word(a->state) + " " + std::to_string(a->count));
    EXPECT_EQ(standing, c.standing);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// Other characters become underscores, so "raised, returned, acknowledged" gives
// "raised__returned__acknowledged"; two case names that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Scripts, AlarmBookTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name;
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(AlarmBook, KeepsTheTimesValueAndLimitOfEachAlarm) {
    AlarmBook book;
    book.Raise(V, At(5), {"Output voltage %1 at or above %2", {"812", "750"}}, {"%1", {"812"}},
               {"%1", {"750"}});
    // Raised again while still active: value and message move on to 830, but the alarm keeps its
    // id and its beginning at second 5.
    book.Raise(V, At(6), {"Output voltage %1 at or above %2", {"830", "750"}}, {"%1", {"830"}},
               {"%1", {"750"}});
    // Taken while the alarm stands, because once it is acknowledged and cleared Standing no longer
    // lists it; Find still reaches it by id.
    const int id = book.Standing().front()->id;
    book.Acknowledge(id, At(7));
    book.Clear(V, At(9));
    const Alarm& a = *book.Find(id);
    EXPECT_EQ(a.began.mono, At(5).mono);
    EXPECT_EQ(a.acknowledged_at->mono, At(7).mono);
    EXPECT_EQ(a.returned_at->mono, At(9).mono);
    EXPECT_EQ(a.value.English(), "830");
    EXPECT_EQ(a.message.English(), "Output voltage 830 at or above 750");
    EXPECT_EQ(a.limit.English(), "750");
    EXPECT_EQ(a.state, AlarmState::normal);
    EXPECT_EQ(book.Headline(), nullptr);
}

// The headline passes over the newer alarm once that one is acknowledged and names the older one
// that is still active. The acknowledged alarm still stands, so it is the one counted in "+1
// more".
TEST(AlarmBook, TheLineNamesTheNewestAlarmThatNeedsTheOperator) {
    AlarmBook book;
    EXPECT_EQ(alarm_line_text(book), "");
    book.Raise(B, At(0), {"m"});
    book.Raise(L, At(1), {"m"});
    book.Acknowledge(book.Standing().front()->id, At(2));  // the line lost, the newest
    ASSERT_NE(book.Headline(), nullptr);
    EXPECT_EQ(book.Headline()->condition, B);
    const std::string text = alarm_line_text(book).toStdString();
    EXPECT_NE(text.find("Run state blocking: active"), std::string::npos) << text;
    EXPECT_NE(text.find("+1 more"), std::string::npos) << text;
    // The line opens with the time of the alarm it names, second 0, and not that of the newer one
    // at second 1.
    EXPECT_EQ(text.substr(0, 8), clock_text(At(0).wall));
}

// The words of one alarm's event, each in its own context.
const std::map<std::string, std::string> kAlarmWords = {
    {"Trend|Alarm %1 %2", "Alarm \u201e%1\u201c: %2"},
    {"Alarms|output_voltage_high", "Ausgangsspannung hoch"},
    {"Alarms|active", "aktiv"},
    {"Alarms|acknowledged", "quittiert"},
};

// The event keeps the record's words, and event_text translates them only when it is called. The
// same event therefore reads in English before the catalogue exists and in German afterwards,
// while its subject and before fields stay as they were.
TEST(AlarmEvent, TheEventsListTellsItInTheWindowsLanguageAndTheRecordInItsWords) {
    const ProcessEvent event =
        alarm_event({At(3), 1, V, AlarmState::active, AlarmState::acknowledged, {"m"}});
    EXPECT_EQ(event.subject, "output_voltage_high");
    EXPECT_EQ(event_text(event), "Alarm output_voltage_high active \u2192 acknowledged");
    const WordCatalogue german(kAlarmWords);
    EXPECT_EQ(event_text(event), "Alarm \u201eAusgangsspannung hoch\u201c: aktiv \u2192 quittiert");
    EXPECT_EQ(event.before, "active");
}

}  // namespace
