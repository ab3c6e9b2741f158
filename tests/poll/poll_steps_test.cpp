// The step table, the edit-text formats and the frames' names, as plain data and functions.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "link/frames.h"
#include "poll/edit_text.h"
#include "poll/frame_names.h"
#include "poll/poll_steps.h"

namespace {

TEST(PollSteps, FromStartTheReadPassRunsOnceThenTheStatusLoopForEver) {
    // The loop records the current step before it advances, so the list starts with step 0 itself.
    // 44 entries are the 20 steps of the first run plus four rounds of six.
    std::vector<int> seen;
    std::int8_t step = 0;
    for (int i = 0; i < 44; ++i, step = next_poll_step(step))
        seen.push_back(step);
    std::vector<int> expected;
    for (int s = 0; s <= 19; ++s)
        expected.push_back(s);
    // Steps 14 to 19 already stand once at the end of the first run. Each further round must begin
    // at 14 again, so the successor of 19 is 14 and never 0: the read pass does not come back by
    // itself.
    for (int loop = 0; loop < 4; ++loop)
        for (int s = 14; s <= 19; ++s)
            expected.push_back(s);
    EXPECT_EQ(seen, expected);
}

TEST(PollSteps, EachQueryIsSentByItsStepAndAnsweredByTheStepThatJudgesIt) {
    // The read pass asks in one step and judges in the next that reads; the status loop asks
    // for the poti two steps and for the status one step before judging. A step that asks
    // reads first, so its own read never takes the answer. Each query carries the letter of
    // the reply it asks for.
    struct Case {
        int asked_in;
        std::string_view query;
        // The letter stored with the query in the asking step. It differs from the letter further
        // down, which belongs to the judging step and is 0 where the judge is not Judge::value.
        char asks;
        int judged_in;
        Judge judge;
        char letter;
    };
    const Case cases[] = {
        {0, query_u, 'u', 2, Judge::value, 'u'},
        {2, query_version, 'S', 3, Judge::version, 0},
        {3, query_f, 'f', 4, Judge::value, 'f'},
        {4, query_s, 's', 5, Judge::value, 's'},
        {5, query_w, 'w', 6, Judge::value, 'w'},
        {6, query_m, 'm', 7, Judge::value, 'm'},
        {7, query_p, 'p', 8, Judge::value, 'p'},
        {8, query_d, 'd', 9, Judge::value, 'd'},
        {9, query_r, 'r', 10, Judge::value, 'r'},
        {15, query_t, 't', 17, Judge::poti, 0},
        {18, query_status, '?', 19, Judge::status, 0},
    };
    int queries = 0;
    // Counting the steps that have a query closes the gap the rows leave: each row proves that one
    // step sends, and the equal count proves that there is no further sender.
    for (const PollStep& s : poll_steps)
        queries += !s.query.bytes.empty();
    EXPECT_EQ(queries, int(std::size(cases))) << "no step sends anything else";

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query));
        const PollStep& ask = poll_steps[std::size_t(c.asked_in)];
        EXPECT_EQ(ask.query.bytes, c.query);
        EXPECT_EQ(ask.query.letter, c.asks);
        const PollStep& judge = poll_steps[std::size_t(c.judged_in)];
        EXPECT_TRUE(judge.read);
        EXPECT_EQ(judge.judge, c.judge);
        EXPECT_EQ(judge.letter, c.letter);
        // Only two rows have a step in between: u is asked in 0 and judged in 2, the poti is asked
        // in 15 and judged in 17. A read in step 1 or 16 would take the answer before its judge
        // sees it. For neighbouring steps the loop body does not run.
        for (int between = c.asked_in + 1; between < c.judged_in; ++between)
            EXPECT_FALSE(poll_steps[std::size_t(between)].read) << "a read in step " << between;
    }
}

TEST(PollSteps, OnlyStepTenFillsTheSlidersAndOnlyStepFourteenWrites) {
    for (std::size_t i = 0; i < poll_steps.size(); ++i) {
        EXPECT_EQ(poll_steps[i].read_back, i == 10) << i;
        EXPECT_EQ(poll_steps[i].write_step, i == 14) << i;
        // The two steps without a read are the same ones that lie between a query and its judge in
        // the test above.
        EXPECT_EQ(poll_steps[i].read, i != 1 && i != 16) << i;
    }
}

TEST(EditText, EachParameterHasItsFormat) {
    struct Case {
        char letter;
        std::int32_t value;
        const char* text;
    };
    // For f the sign counts towards the five places, so -5 gives -0005, while a longer number is
    // not cut. For w the shown number is ten times the value, so INT_MAX and INT_MIN need a
    // product wider than 32 bits.
    const Case cases[] = {
        {'f', 0, "00000  Hz"},
        {'f', 7, "00007  Hz"},
        {'f', 21435, "21435  Hz"},
        {'f', -5, "-0005  Hz"},
        {'f', 123456, "123456  Hz"},
        {'p', 80, "80 %"},
        {'p', -3, "-3 %"},
        {'m', 50, "50 %"},
        {'w', 1, "10 ms"},
        {'w', 100, "1000 ms"},
        {'w', -4, "-40 ms"},
        {'w', INT_MAX, "21474836470 ms"},
        {'w', INT_MIN, "-21474836480 ms"},
        {'s', 7, "7 "},
        {'d', -12, "-12 "},
        {'r', 31, "31 "},
        {'u', 4095, "4095 "},
        {'u', 0, "0 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit_text(c.letter, c.value), c.text) << c.letter << " " << c.value;
}

TEST(EditText, AValueReadOutsideItsRangeShowsTheEndItPassed) {
    struct Case {
        char letter;
        std::int32_t value;
        Range range;
        const char* text;
    };
    // Both ends belong to the range: 100 of 100 and 27700 of 27700 keep the ordinary format.
    // Outside it the number loses its leading zeros and the limit is shown in the unit of the box,
    // so w at 101 with a limit of 100 reads 1010 ms > 1000.
    const Case cases[] = {
        {'p', 80, {0, 100}, "80 %"},
        {'p', 100, {0, 100}, "100 %"},
        {'p', 680, {0, 100}, "680 % > 100"},
        {'f', 9000, {27700, 51800}, "9000 Hz < 27700"},
        {'f', 27700, {27700, 51800}, "27700  Hz"},
        {'f', 99999, {27700, 51800}, "99999 Hz > 51800"},
        {'w', 101, {1, 100}, "1010 ms > 1000"},
        {'w', 0, {1, 100}, "0 ms < 10"},
        {'r', 31, {0, 30}, "31 > 30"},
        {'d', -1, {0, 255}, "-1 < 0"},
        {'w', INT_MAX, {1, 100}, "21474836470 ms > 1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_back_text(c.letter, c.value, c.range), c.text) << c.letter << " " << c.value;
}

TEST(FrameNames, EachFrameInTheOperatorsWordsByItsKindAndLetter) {
    struct Case {
        Frame frame;
        std::string name;
    };
    // The kind of frame matters as much as the letter: u has one caption as a query and another as
    // a setting, and t and ? have captions as queries only.
    const std::vector<Case> cases = {
        {query_frame({'u', query_u}), "Ultrasonic power query"},
        {query_frame({'S', query_version}), "Version query"},
        {query_frame({'f', query_f}), "Frequency query"},
        {query_frame({'w', query_w}), "PWM period query"},
        {query_frame({'d', query_d}), "Sweeping query"},
        {query_frame({'t', query_t}), "Poti query"},
        {query_frame({'?', query_status}), "Status query"},
        {setting_frame(5, 'p', 80), "Power setting"},
        {setting_frame(5, 's', -5), "Fast sweeping setting"},
        {setting_frame(5, 'u', 4095), "Ultrasonic power setting"},
        // A letter with no caption of its kind by its bytes.
        {query_frame({'x', "%05x\r"}), "%05x\\r"},
        {setting_frame(5, 't', 1), "#05t00001\\r"},
        {setting_frame(5, '?', 1), "#05?00001\\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_name(c.frame).English(), c.name) << c.frame.bytes;
}

}  // namespace
