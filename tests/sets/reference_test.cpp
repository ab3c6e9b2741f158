// The reference run: its band at a moment of a run, and its place in the set file: a save and
// a load byte for byte, every malformed reference refused with every problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include "platform/window/translated.h"
#include "sets/parameter_set.h"
#include "tests/support/file_text.h"

// Checks the band's arithmetic and texts on one small reference, then takes that reference through
// the set file and back. Reference() is the good example, WithReference() puts it into a whole
// set, and WithReferenceText() replaces it in the saved JSON by a malformed one, which check_set
// must refuse with an exact list of problems. GoogleTest uses the PrintTo declared here to show a
// SetProblem readably when such a list differs.
void PrintTo(const SetProblem& problem, std::ostream* out);

namespace {

// Readings stand in the order phase, current, output voltage, and the tolerances likewise. Phase
// has none, so it has no band, while current may stray by 10 and output voltage by 15.
ReferenceRun Reference() {
    ReferenceRun r;
    r.points = {{0, {500, 300, 400}}, {1000, {500, 320, 400}}, {2000, {480, 320, 380}}};
    r.tolerance = {std::nullopt, 10, 15};
    return r;
}

TEST(ReferenceRun, TheBandFollowsTheReferenceStraightBetweenItsPointsAndEndsWithIt) {
    const ReferenceRun r = Reference();
    EXPECT_EQ(reference_at(r, 1, 0), 300.0);
    // Halfway between 300 at 0 ms and 320 at 1000 ms: 300 + 20 * 500 / 1000 = 310.
    EXPECT_EQ(reference_at(r, 1, 500), 310.0);
    EXPECT_EQ(reference_at(r, 1, 1000), 320.0);
    EXPECT_EQ(reference_at(r, 2, 1500), 390.0);
    EXPECT_EQ(reference_at(r, 2, 2000), 380.0);
    // The last point, at 2000 ms, still has a value; one millisecond later there is none, and the
    // same holds before the start, at -1.
    EXPECT_FALSE(reference_at(r, 1, 2001));
    EXPECT_EQ(reference_text(r).English(),
              "2.0 s, 3 readings; tolerance current 10, output_voltage 15");
    {
        QTranslator german;
        ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
        QCoreApplication::installTranslator(&german);
        EXPECT_EQ(Translated("Sets", reference_text(r)).toStdString(),
                  "2.0 s, 3 Messwerte; Toleranz current 10, output_voltage 15");
        QCoreApplication::removeTranslator(&german);
    }
    EXPECT_FALSE(reference_at(r, 1, -1));
    struct Case {
        std::int64_t ms;
        std::array<std::int32_t, 3> readings;
        bool outside;
    };
    // At 500 ms the current's reference is 310, so with its tolerance of 10 the band runs from 300
    // to 320: 299 and 321 fall outside. The phase reading of 0 against 500 does not count. After
    // the last point a reading is outside even if it equals that point's values.
    for (const Case& c : std::vector<Case>{
             {500, {0, 310, 400}, false},
             {500, {0, 320, 400}, false},  // the band's edge belongs to it
             {500, {0, 321, 400}, true},
             {500, {0, 299, 400}, true},
             {1500, {0, 320, 405}, false},  // 390 + 15
             {1500, {0, 320, 406}, true},
             {1500, {999, 320, 390}, false},  // no tolerance on phase: no band there
             {2500, {480, 320, 380}, true},   // past the reference's end
         })
        EXPECT_EQ(outside_band(r, c.ms, c.readings), c.outside)
            << c.ms << " ms: " << c.readings[1] << ", " << c.readings[2];
}

ParameterSet WithReference() {
    ParameterSet set{"SR014", "2026-03-14T09:26:53+01:00", {35000, 80, 50, 40, 7, 3, 12, 2000}};
    // This limit makes sense only beside a reference: a set that has the limit but no reference is
    // refused, as the last check of this file shows.
    set.limits[std::size_t(limit_index("reference_outside"))] = Limit{{{}, 5}, {{}, 20}};
    set.reference = Reference();
    return set;
}

TEST(ReferenceRun, ASetWithAReferenceRoundTripsThroughSaveAndLoadByteForByte) {
    QTemporaryDir dir;
    const std::string first = dir.filePath("first.json").toStdString();
    const std::string second = dir.filePath("second.json").toStdString();
    std::string error;
    ASSERT_TRUE(write_set_file(first, WithReference(), error)) << error;
    const SetCheck check = read_set_file(first, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->reference, Reference());
    EXPECT_EQ(check.set->limits, WithReference().limits);
    // Writes the set as it was loaded, not the original, so anything lost or altered in loading
    // would make the two files differ.
    ASSERT_TRUE(write_set_file(second, *check.set, error)) << error;
    EXPECT_EQ(Read(second), Read(first));
    EXPECT_NE(Read(first).find("\"format_version\": 2"), std::string::npos);
    // A reference alone makes a set of the second version too.
    ParameterSet alone = WithReference();
    // With the limits emptied, nothing but the reference is left to call for the second format
    // version.
    alone.limits = {};
    EXPECT_NE(set_json(alone).find("\"format_version\": 2"), std::string::npos);
}

// The good set's file with its reference given as this JSON text.
std::string WithReferenceText(const std::string& reference) {
    ParameterSet set = WithReference();
    // Without the limit on the share outside the band, the problems found can come from the
    // reference alone.
    set.limits = {};
    std::string text = set_json(set);
    const std::size_t at = text.find("\"reference\"");
    // The search finds the line that closes the reference, and the 6 characters added are the line
    // break, four spaces and the brace; the comma after it stays in the text. This depends on the
    // indentation set_json writes and on another member following the reference.
    const std::size_t end = text.find("\n    },\n", at) + 6;
    return text.substr(0, at) + "\"reference\": " + reference + text.substr(end);
}

TEST(ReferenceRun, MalformedReferencesAreRefusedWithEveryProblem) {
    const std::string good_readings =
        R"("phase": [1, 2], "current": [1, 2], "output_voltage": [1, 2])";
    struct Case {
        std::string name, reference;
        std::vector<SetProblem> problems;
    };
    // The problems are compared in order. Lengths are judged only once the types are right: in the
    // case without numbers, phase has one reading for two times, yet just the wrong types are
    // reported. The widest tolerance, 1098, is the whole span of a reading, from -99 to 999.
    const std::vector<Case> cases = {
        {"no object",
         "[]",
         {{"reference", "an array", "an object with the tolerance, the times and the readings"}}},
        {"unknown key and channel",
         R"({"tolerance": {"current": 5, "tracking": 3}, "ms": [0, 1], "poti": [],)" +
             good_readings + "}",
         {{"reference.poti", "present", "only tolerance, ms, phase, current and output_voltage"},
          {"reference.tolerance.tracking", "present", "only phase, current and output_voltage"}}},
        {"no numbers, lengths apart",
         R"({"tolerance": {"current": 2.5}, "ms": [0, "1"], "phase": [1], "current": [1, 2],)"
         R"( "output_voltage": 7})",
         {{"reference.tolerance.current", "2.5", "a whole number"},
          {"reference.ms", "\"1\" among them", "whole numbers only"},
          {"reference.output_voltage", "7", "an array of whole numbers"}}},
        {"lengths apart",
         R"({"tolerance": {"current": 5}, "ms": [0, 100], "phase": [1],)"
         R"( "current": [1, 2], "output_voltage": [1, 2, 3]})",
         {{"reference.phase", "1 readings", "as many as the times, 2"},
          {"reference.output_voltage", "3 readings", "as many as the times, 2"}}},
        {"beyond the channels, times astray, no tolerance",
         R"({"tolerance": {}, "ms": [5, 5], "phase": [1000, 2], "current": [-100, 2],)"
         R"( "output_voltage": [1, 2]})",
         {{"reference.ms", "5 first", "0 first, the run's first status reply"},
          {"reference.ms", "5 after 5", "times ascending"},
          {"reference.phase", "1000", "a whole number in -99..999"},
          {"reference.current", "-100", "a whole number in -99..999"},
          {"reference.tolerance", "none", "a tolerance for at least one channel"}}},
        {"a tolerance no number, a reading beyond its channel",
         R"({"tolerance": {"current": "5"}, "ms": [0, 100], "phase": [1, 2], "current": [1, 2],)"
         R"( "output_voltage": [1, 1000]})",
         {{"reference.tolerance.current", "\"5\"", "a whole number"},
          {"reference.output_voltage", "1000", "a whole number in -99..999"}}},
        {"one point, a tolerance too wide",
         R"({"tolerance": {"phase": 1099}, "ms": [0], "phase": [1], "current": [1],)"
         R"( "output_voltage": [1]})",
         {{"reference.ms", "1 points", "at least 2 points"},
          {"reference.tolerance.phase", "1099", "a whole number in 0..1098"}}},
    };
    for (const Case& c : cases) {
        const SetCheck check = check_set(WithReferenceText(c.reference), layout_ranges());
        EXPECT_FALSE(check.set) << c.name;
        EXPECT_EQ(check.problems, c.problems) << c.name;
    }
    // What was found among the numbers is said in the window's language too.
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/quorvane_de.qm"));
    QCoreApplication::installTranslator(&german);
    const SetCheck among = check_set(
        WithReferenceText(R"({"tolerance": {"current": 5}, "ms": [0, []], "phase": [1, 2],)"
                          R"( "current": [1, 2], "output_voltage": [1, 2]})"),
        layout_ranges());
    // An ASSERT, because the lines below index the first problem and must not run on an empty
    // list.
    ASSERT_EQ(among.problems.size(), 1u);
    // English() gives the English text even while the German translator is installed; the
    // translation happens in Translated.
    EXPECT_EQ(among.problems[0].value.English(), "an array among them");
    EXPECT_EQ(Translated("Sets", among.problems[0].value).toStdString(), "ein Array darunter");
    QCoreApplication::removeTranslator(&german);
    // The share outside the band needs the band.
    ParameterSet without = WithReference();
    // The limit on the share outside the band stays in the set. set_json writes this combination
    // without complaint, and it is the check on reading that refuses it.
    without.reference.reset();
    const SetCheck check = check_set(set_json(without), layout_ranges());
    EXPECT_FALSE(check.set);
    EXPECT_EQ(check.problems, (std::vector<SetProblem>{{"limits.reference_outside", "present",
                                                        "with a reference only"}}));
}

}  // namespace
