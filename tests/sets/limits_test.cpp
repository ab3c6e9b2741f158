// The process windows in the set file: the first version read as it was, the second carrying
// the limits byte for byte through a save and a load, and every malformed limit refused with
// every problem.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "sets/parameter_set.h"
#include "tests/support/comma_locale.h"

// Defined in parameter_set_test.cpp, so both files must be linked into one test program. It is
// declared outside the unnamed namespace, since inside it would name a different function with no
// definition. With it, a failed comparison prints a problem in words instead of raw bytes.
void PrintTo(const SetProblem& problem, std::ostream* out);

namespace {

// A valid set whose limits cover the shapes a window can take: both ends closed, only a min, only
// a max. Each inner window lies within its outer one, as the format demands. The frequency of
// 35000 is inside layout_ranges(), so the values raise no problem of their own.
ParameterSet WithLimits() {
    ParameterSet set{"SR014", "2026-03-14T09:26:53+01:00", {35000, 80, 50, 40, 7, 3, 12, 2000}, {}};
    set.limits[std::size_t(limit_index("current_mean"))] = Limit{{300, 400}, {250, 450}};
    // An empty end means open: the duration has to be at least 4.5 in the inner window and at
    // least 4 in the outer, with no upper bound.
    set.limits[std::size_t(limit_index("duration_s"))] = Limit{{4.5, {}}, {4, {}}};
    // The inner window has both ends while the outer has only a max. An inner end may be closed
    // where the outer is open, but not the other way round.
    set.limits[std::size_t(limit_index("relative_energy"))] = Limit{{1e5, 2.5e6}, {{}, 3e6}};
    return set;
}

// Opened in binary so that line ends are not translated and two files can be compared byte for
// byte. A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SetLimits, AFileOfTheFirstVersionLoadsAsItIsWithNoLimits) {
    const SetCheck check = read_set_file_before_connect(QUORVANE_SET_V1);
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_TRUE(no_limits(check.set->limits));
    // 45000 lies above the layout's highest frequency, 40560, so this load depends on
    // ranges_before_connect() giving a wider upper end than the layout.
    EXPECT_EQ(check.set->values, (Values{45000, 80, 50, 40, 7, 3, 12, 2000}));
    // Saved again without limits, it stays in the first version.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(set_json(*check.set)))
                  .object()["format_version"]
                  .toInt(),
              1);
    // The first version knows no limits.
    std::string text = Slurp(QUORVANE_SET_V1);
    // The closing quote in the searched text keeps it from matching "format_version". The new
    // field lands at the top level of the file, and it is empty on purpose: in the first version
    // its mere presence is refused.
    text.insert(text.find("\"format\""), "\"limits\": {},\n    ");
    // The range of SR014 reaches 51800, so the frequency of 45000 adds no second problem to the
    // expected list.
    const SetCheck refused = check_set(text, ranges_before_connect("SR014"));
    EXPECT_FALSE(refused.set);
    EXPECT_EQ(refused.problems,
              (std::vector<SetProblem>{{"limits", "present", "not a field of the format"}}));
}

TEST(SetLimits, ASetWithLimitsRoundTripsThroughSaveAndLoadByteForByte) {
    QTemporaryDir dir;
    const std::string first = dir.filePath("first.json").toStdString();
    const std::string second = dir.filePath("second.json").toStdString();
    std::string error;
    ASSERT_TRUE(write_set_file(first, WithLimits(), error)) << error;
    const SetCheck check = read_set_file(first, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->limits, WithLimits().limits);
    ASSERT_TRUE(write_set_file(second, *check.set, error)) << error;
    // Comparing the bytes also catches what equal limits would hide, such as a number written in
    // another form or fields in another order.
    EXPECT_EQ(Slurp(second), Slurp(first));
    const QJsonObject file =
        QJsonDocument::fromJson(QByteArray::fromStdString(Slurp(first))).object();
    EXPECT_EQ(file["format_version"].toInt(), 2);
    // QJsonObject sorts its keys, which is why max stands before min here whatever the order in
    // the file. An open end is left out instead of being written as null, so duration_s has no
    // max, and 2.5e6 comes out as 2500000.
    EXPECT_EQ(QJsonDocument(file["limits"].toObject()).toJson(QJsonDocument::Compact).toStdString(),
              "{\"current_mean\":{\"inner\":{\"max\":400,\"min\":300},\"outer\":{\"max\":450,"
              "\"min\":250}},\"duration_s\":{\"inner\":{\"min\":4.5},\"outer\":{\"min\":4}},"
              "\"relative_energy\":{\"inner\":{\"max\":2500000,\"min\":100000},\"outer\":{"
              "\"max\":3000000}}}");
}

// The limits in the runs file and the events stay as the file has them under a German system
// locale, which the window's toolkit takes at start.
TEST(SetLimits, ALimitIsWrittenWithAFullStopUnderADecimalCommaLocale) {
    const CommaLocale comma;
    // Without a locale that writes a decimal comma the checks below would pass and prove nothing,
    // so the test stops here.
    ASSERT_TRUE(comma.taken()) << "no de_DE locale could be built (localedef, package locales)";
    EXPECT_EQ(limit_number(4.5), "4.5");
    // A whole number is written without a decimal part.
    EXPECT_EQ(limit_number(400.0), "400");
    EXPECT_EQ(window_text({0.25, 1.5}).English(), "0.25..1.5");
}

// The good set's file with its limits given as this JSON text.
std::string WithLimitsText(const std::string& limits) {
    // Cuts the written limits out and puts the given text in their place. The first closing brace
    // indented by exactly four spaces ends the limits, since the braces of the windows inside
    // stand deeper. Adding 6 steps over the newline, the four spaces and the brace, so the rest
    // begins with the comma. This relies on set_json() keeping that indentation and writing
    // another field after the limits.
    std::string text = set_json(WithLimits());
    const std::size_t at = text.find("\"limits\"");
    const std::size_t end = text.find("\n    },\n", at) + 6;
    return text.substr(0, at) + "\"limits\": " + limits + text.substr(end);
}

TEST(SetLimits, MalformedLimitsAreRefusedWithEveryProblem) {
    struct Case {
        const char* why;
        std::string limits;
        std::vector<SetProblem> problems;
    };
    const Message in_range = as_found("a number in -99..999");
    // Lists are compared whole and in order, so a case must name every problem its text causes.
    // Two readings in -99..999 differ by at most 999 - (-99) = 1098, hence the drift's range. Its
    // -1099 also closes the outer min while the inner stays open, which adds a second problem.
    // Other cases avoid such side effects: the inner 500 and 400 both lie inside 0..900, so only
    // their order is wrong.
    const std::vector<Case> cases = {
        {"limits no object",
         "[1, 2]",
         {{"limits", "an array", "an object of limits by their names"}}},
        {"unknown name",
         R"({"curent_mean": {"inner": {}, "outer": {}}})",
         {{"limits.curent_mean", "no limit of the format",
           "one of duration_s, current_min, current_mean, current_max, phase_min, phase_mean, "
           "phase_max, output_voltage_min, output_voltage_mean, output_voltage_max, poti_min, "
           "poti_mean, poti_max, tracking_drift, relative_energy, reference_outside"}}},
        {"limit no object",
         R"({"phase_max": 500})",
         {{"limits.phase_max", "500", "an object with an inner and an outer window"}}},
        {"no outer window",
         R"({"phase_max": {"inner": {"max": 500}}})",
         {{"limits.phase_max.outer", "missing", "an object with a min, a max or both"}}},
        {"no windows at all",
         R"({"phase_max": {}})",
         {{"limits.phase_max.inner", "missing", "an object with a min, a max or both"},
          {"limits.phase_max.outer", "missing", "an object with a min, a max or both"}}},
        {"window no object",
         R"({"phase_max": {"inner": [1, 2], "outer": {}}})",
         {{"limits.phase_max.inner", "an array", "an object with a min, a max or both"}}},
        {"unknown key in a limit",
         R"({"phase_max": {"inner": {}, "outer": {}, "middle": {}}})",
         {{"limits.phase_max.middle", "present", "only inner and outer"}}},
        {"unknown key in a window",
         R"({"phase_max": {"inner": {"low": 1}, "outer": {}}})",
         {{"limits.phase_max.inner.low", "present", "only min and max"}}},
        {"an end as text",
         R"({"phase_max": {"inner": {"max": "500"}, "outer": {}}})",
         {{"limits.phase_max.inner.max", "\"500\"", "a number, or left out for none"}}},
        {"an end as null",
         R"({"phase_max": {"inner": {"min": null}, "outer": {}}})",
         {{"limits.phase_max.inner.min", "null", "a number, or left out for none"}}},
        {"beyond what a status field reads",
         R"({"current_max": {"inner": {"max": 1000}, "outer": {"max": 1200}}})",
         {{"limits.current_max.inner.max", "1000", in_range},
          {"limits.current_max.outer.max", "1200", in_range}}},
        {"below what a status field reads",
         R"({"output_voltage_min": {"inner": {"min": -100}, "outer": {"min": -100}}})",
         {{"limits.output_voltage_min.inner.min", "-100", in_range},
          {"limits.output_voltage_min.outer.min", "-100", in_range}}},
        {"beyond the poti's field",
         R"({"poti_mean": {"inner": {"max": 100000}, "outer": {}}})",
         {{"limits.poti_mean.inner.max", "100000", "a number in -9999..99999"}}},
        {"a drift beyond two readings",
         R"({"tracking_drift": {"inner": {}, "outer": {"min": -1099}}})",
         {{"limits.tracking_drift.outer.min", "-1099", "a number in -1098..1098"},
          {"limits.tracking_drift.inner.min", "open", "at least the outer min -1099"}}},
        {"a negative duration",
         R"({"duration_s": {"inner": {"min": -1}, "outer": {"min": -2}}})",
         {{"limits.duration_s.inner.min", "-1", "a number of at least 0"},
          {"limits.duration_s.outer.min", "-2", "a number of at least 0"}}},
        {"min above max",
         R"({"phase_mean": {"inner": {"min": 500, "max": 400}, "outer": {"min": 0, "max": 900}}})",
         {{"limits.phase_mean.inner", "min 500 above max 400", "min at most max"}}},
        {"inner wider above",
         R"({"current_mean": {"inner": {"max": 460}, "outer": {"max": 450}}})",
         {{"limits.current_mean.inner.max", "460", "at most the outer max 450"}}},
        {"inner wider below",
         R"({"current_mean": {"inner": {"min": 240}, "outer": {"min": 250}}})",
         {{"limits.current_mean.inner.min", "240", "at least the outer min 250"}}},
        {"inner open where outer is closed",
         R"({"current_mean": {"inner": {}, "outer": {"min": 1, "max": 2}}})",
         {{"limits.current_mean.inner.min", "open", "at least the outer min 1"},
          {"limits.current_mean.inner.max", "open", "at most the outer max 2"}}},
        {"several limits, every problem",
         R"({"current_min": {"inner": {"min": 1000}, "outer": {}}, "phase_min": 3, "watts": {}})",
         {{"limits.current_min.inner.min", "1000", in_range},
          {"limits.phase_min", "3", "an object with an inner and an outer window"},
          {"limits.watts", "no limit of the format",
           "one of duration_s, current_min, current_mean, current_max, phase_min, phase_mean, "
           "phase_max, output_voltage_min, output_voltage_mean, output_voltage_max, poti_min, "
           "poti_mean, poti_max, tracking_drift, relative_energy, reference_outside"}}},
    };
    // Stops the test when the number of cases changes unnoticed. Adding or removing one means
    // changing this count too.
    ASSERT_EQ(cases.size(), 20u);
    // Shows that the splicing itself yields a loadable file, with windows open at both ends.
    // Otherwise a broken splice could refuse the cases for a reason unrelated to their limits.
    ASSERT_TRUE(
        check_set(WithLimitsText(R"({"phase_max": {"inner": {}, "outer": {}}})"), layout_ranges())
            .set)
        << "the good file the cases change";
    for (const Case& c : cases) {
        const SetCheck check = check_set(WithLimitsText(c.limits), layout_ranges());
        EXPECT_FALSE(check.set) << c.why;
        EXPECT_EQ(check.problems, c.problems) << c.why;
    }
}

}  // namespace
