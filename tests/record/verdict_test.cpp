// Verdicts at the edges of the process windows, on run summaries alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "record/verdict.h"

namespace {

using namespace std::chrono_literals;

// A finished run of ten status replies: current 300..320 (mean 310), phase 100, output
// voltage 700, poti 50, 5 s long, drift 4, energy 1000.
RunSummary GoodRun() {
    RunSummary run;
    run.duration = 5s;
    run.ended = "off";
    for (int i = 0; i < 10; ++i) {
        // Five of each value keep minimum 300, mean 310 and maximum 320 apart, so a broken limit
        // shows which of the three was compared.
        run.current.Add(i < 5 ? 300 : 320);
        run.phase.Add(100);
        run.ov.Add(700);
        run.poti.Add(50);
    }
    // Drift is the last tracking value less the first: 3 - (-1) = 4.
    run.tracking_first = -1;
    run.tracking_last = 3;
    run.energy = 1000.0;
    return run;
}

// Every other limit keeps its empty default and cannot break, so a verdict comes from the named
// limit alone.
RunLimits With(const char* name, Limit limit) {
    RunLimits limits{};
    limits[std::size_t(limit_index(name))] = limit;
    return limits;
}

// The inner window comes first, then the outer one, each as low and high end.
Limit Both(double inner_low, double inner_high, double outer_low, double outer_high) {
    return {{inner_low, inner_high}, {outer_low, outer_high}};
}

// The ends of a window belong to it: a value on the inner end passes and one on the outer end is
// only suspect. Past the outer end the run is rejected, and the text names the outer bound: a mean
// of 310 against 305 and 309 gives "310 > 309", with no line for the inner bound.
TEST(Verdict, AtTheEdgesOfEachKindOfLimit) {
    struct Case {
        const char* what;
        RunLimits limits;
        VerdictWord word;
        std::vector<std::string> broken;
    };
    const std::vector<Case> cases = {
        {"no limits at all", {}, VerdictWord::pass, {}},
        {"mean on the inner high end: inside",
         With("current_mean", Both(300, 310, 290, 320)),
         VerdictWord::pass,
         {}},
        {"mean just over the inner end",
         With("current_mean", Both(300, 309.99, 290, 320)),
         VerdictWord::suspect,
         {"current_mean 310 > 309.99"}},
        {"mean on the outer end, beyond the inner",
         With("current_mean", Both(300, 305, 290, 310)),
         VerdictWord::suspect,
         {"current_mean 310 > 305"}},
        {"mean beyond the outer end",
         With("current_mean", Both(300, 305, 290, 309)),
         VerdictWord::reject,
         {"current_mean 310 > 309"}},
        {"minimum on the inner low end",
         With("current_min", Both(300, 999, 250, 999)),
         VerdictWord::pass,
         {}},
        {"minimum under the inner low end",
         With("current_min", Both(301, 999, 250, 999)),
         VerdictWord::suspect,
         {"current_min 300 < 301"}},
        {"maximum under an outer low end",
         With("current_max", Both(330, 400, 321, 400)),
         VerdictWord::reject,
         {"current_max 320 < 321"}},
        {"phase maximum, open low ends",
         With("phase_max", {{std::nullopt, 99}, {std::nullopt, 120}}),
         VerdictWord::suspect,
         {"phase_max 100 > 99"}},
        {"output voltage mean on both edges",
         With("output_voltage_mean", Both(700, 700, 700, 700)),
         VerdictWord::pass,
         {}},
        {"output voltage minimum",
         With("output_voltage_min", Both(710, 800, 690, 800)),
         VerdictWord::suspect,
         {"output_voltage_min 700 < 710"}},
        {"poti mean beyond",
         With("poti_mean", Both(0, 40, 0, 45)),
         VerdictWord::reject,
         {"poti_mean 50 > 45"}},
        {"duration on the edge", With("duration_s", Both(5, 6, 4, 7)), VerdictWord::pass, {}},
        {"duration too short",
         With("duration_s", Both(5.5, 6, 5.25, 7)),
         VerdictWord::reject,
         {"duration_s 5 < 5.25"}},
        {"tracking drift",
         With("tracking_drift", Both(-3, 3, -5, 5)),
         VerdictWord::suspect,
         {"tracking_drift 4 > 3"}},
        {"relative energy",
         With("relative_energy", Both(1100, 2000, 900, 2000)),
         VerdictWord::suspect,
         {"relative_energy 1000 < 1100"}},
    };
    for (const Case& c : cases) {
        const RunVerdict v = judge_run(GoodRun(), c.limits);
        // Compared as words, so that a failure prints the verdict's name and not a bare number.
        EXPECT_EQ(verdict_word(v.word), std::string(verdict_word(c.word))) << c.what;
        EXPECT_EQ(v.broken, c.broken) << c.what;
    }
}

// The mean of 310 is past its outer end of 309 and rejects; the phase of 100 is past 99 but within
// 120 and alone would be suspect. The poti minimum of 50 lies within 0 to 99, so it must not be
// listed.
TEST(Verdict, TheWorstLimitDecidesAndEveryBrokenOneIsListed) {
    RunLimits limits = With("current_mean", Both(300, 305, 290, 309));
    limits[std::size_t(limit_index("phase_max"))] = Both(0, 99, 0, 120);
    limits[std::size_t(limit_index("poti_min"))] = Both(0, 99, 0, 120);
    const RunVerdict v = judge_run(GoodRun(), limits);
    EXPECT_EQ(v.word, VerdictWord::reject);
    EXPECT_EQ(v.broken, (std::vector<std::string>{"current_mean 310 > 309", "phase_max 100 > 99"}));
    EXPECT_EQ(broken_text(v), "current_mean 310 > 309; phase_max 100 > 99");
}

TEST(Verdict, ARunThatCannotBeJudgedIsIncompleteNeverPass) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing. Each one spoils a
        // fresh GoodRun in a single respect.
        void (*change)(RunSummary&);
        std::vector<std::string> broken;
    };
    const std::vector<Case> cases = {
        {"the line lost", [](RunSummary& r) { r.ended = "line_lost"; }, {"ended line_lost"}},
        {"a silence", [](RunSummary& r) { r.ended = "no_reply"; }, {"ended no_reply"}},
        {"a new Connect", [](RunSummary& r) { r.ended = "connect"; }, {"ended connect"}},
        {"the record ended during it",
         [](RunSummary& r) { r.ended = "still_on"; },
         {"ended still_on"}},
        {"two replies",
         [](RunSummary& r) {
             // The number of replies is taken from the current's readings: emptied and given two,
             // the run counts as two replies although phase and voltage still hold ten.
             r.current = {};
             r.current.Add(300);
             r.current.Add(300);
         },
         {"2 status replies < 3"}},
        {"more than half missing",
         [](RunSummary& r) { r.missing = 11; },
         {"missing 11 of 21 status replies > 50 %"}},
        {"no poti reading for a poti limit",
         [](RunSummary& r) { r.poti = {}; },
         {"poti_max not read"}},
    };
    // The run's poti of 50 meets this limit, so it adds no line in the other cases. Only when the
    // poti readings are emptied does it turn into "not read", which makes the run incomplete
    // instead of letting the limit pass unseen.
    RunLimits limits = With("poti_max", Both(0, 100, 0, 100));
    for (const Case& c : cases) {
        RunSummary run = GoodRun();
        c.change(run);
        const RunVerdict v = judge_run(run, limits);
        EXPECT_EQ(v.word, VerdictWord::incomplete) << c.what;
        EXPECT_EQ(v.broken, c.broken) << c.what;
    }
    // Half missing is still judged, on the replies that came; blocking is an end like off.
    RunSummary half = GoodRun();
    // 10 missing and 10 received make exactly 50 %, which is not over the limit. With 11 missing,
    // as in the table, it is 11 of 21, about 52 %, and the run is incomplete.
    half.missing = 10;
    half.ended = "blocking";
    EXPECT_EQ(judge_run(half, limits).word, VerdictWord::pass);
    // An incomplete run still lists the limits it broke, after why it could not be judged.
    RunSummary lost = GoodRun();
    lost.ended = "line_lost";
    // The reason for not judging stands first and the broken limit after it. The mean is even past
    // the outer end, yet the verdict is not asked for here, only the order of the list.
    EXPECT_EQ(judge_run(lost, With("current_mean", Both(0, 100, 0, 200))).broken,
              (std::vector<std::string>{"ended line_lost", "current_mean 310 > 200"}));
}

}  // namespace

namespace {

// The relative luminance of a colour of the sRGB space, as the readability guidelines take it.
double Luminance(TColor colour) {
    double l = 0;
    // The weights add up to 1, so white comes out as 1 and black as 0.
    for (const auto& [byte, weight] : {std::pair{GetRValue(colour), 0.2126},
                                       {GetGValue(colour), 0.7152},
                                       {GetBValue(colour), 0.0722}}) {
        const double c = byte / 255.0;
        // Undoes the sRGB curve, which is a straight line near black and a power above it: byte 10
        // gives 0.039 and takes the line, byte 11 gives 0.043 and takes the power.
        l += weight * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
}

}  // namespace

// Contrast is the lighter luminance plus 0.05 over the darker plus 0.05, and white makes the upper
// part 1.05. A ratio of 4.5, the usual minimum for normal text, therefore allows a luminance of at
// most about 0.183. The green (0, 128, 0), for example, has about 0.154 and reaches 5.1. A new
// verdict word has to be added to the list by hand to be checked.
TEST(Verdict, EachColourReadsOnWhite) {
    for (VerdictWord word :
         {VerdictWord::pass, VerdictWord::suspect, VerdictWord::reject, VerdictWord::incomplete})
        EXPECT_GE(1.05 / (Luminance(verdict_colour(word)) + 0.05), 4.5) << verdict_word(word);
}
