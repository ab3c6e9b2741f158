// The set file: what it holds, the round trip, every way a set is refused whole, and the
// name suggested for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "poll/version_table.h"
#include "sets/parameter_set.h"
#include "tests/support/named_pipe.h"

// Failures show a problem as the panel words it.
void PrintTo(const SetProblem& problem, std::ostream* out) {
    *out << problem_line(problem);
}

namespace {

// An SR014's set: every value inside the SR014's ranges and the layout's alike.
const ParameterSet kSet{"SR014", "2026-03-14T09:26:53+01:00", {35000, 80, 50, 40, 7, 3, 12, 2000}};

// Only the frequency, at index 0, depends on the generator. The other seven ranges stay those of
// the layout.
Ranges RangesOf(const VersionRow& row) {
    Ranges ranges = layout_ranges();
    ranges[0] = row.frequency;
    return ranges;
}

// The name is turned into a string so that its characters are compared and not its address. The
// result refers to the table's own row. An unknown name throws, which fails the test at once
// instead of checking against the wrong ranges.
const VersionRow& Row(const char* name) {
    for (const VersionRow& row : version_table)
        if (std::string(row.name) == name) return row;
    throw std::invalid_argument(name);
}

// Text that does not parse gives an empty object, so the mistake shows up in the checks on its
// keys and values.
QJsonObject Parsed(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

TEST(ParameterSet, TheFileHoldsFormatVersionCodeTimeAndTheEightByNameWithTheirUnits) {
    const QJsonObject file = Parsed(set_json(kSet));
    // keys() comes back sorted, so the expected list is alphabetical whatever the order in the
    // file. Comparing the whole list also shows that a set without limits writes no limits field.
    EXPECT_EQ(file.keys(), (QStringList{"format", "format_version", "generator_version",
                                        "parameters", "saved"}));
    EXPECT_EQ(file["format"].toString(), "quorvane-parameter-set");
    EXPECT_EQ(file["format_version"].toInt(), 1);
    EXPECT_EQ(file["generator_version"].toString(), "SR014");
    EXPECT_EQ(file["saved"].toString(), "2026-03-14T09:26:53+01:00");

    const QJsonObject parameters = file["parameters"].toObject();
    struct Entry {
        const char* name;
        int value;
        const char* unit;
    };
    // The number in the file is the raw one, and the unit says what it counts: a pwm_period of 50
    // in units of 10 ms is 500 ms. Plain counts carry an empty unit, not a missing one.
    const Entry expected[] = {
        {"frequency", 35000, "Hz"},  {"power", 80, "%"},
        {"pwm_period", 50, "10 ms"}, {"pwm_ratio", 40, "%"},
        {"fast_sweeping", 7, ""},    {"sweeping", 3, ""},
        {"tracking_range", 12, ""},  {"ultrasonic_power", 2000, ""},
    };
    // Together with the loop over the eight names, this count rules out a ninth parameter.
    EXPECT_EQ(parameters.size(), 8);
    for (const Entry& e : expected) {
        SCOPED_TRACE(e.name);
        const QJsonObject entry = parameters[e.name].toObject();
        EXPECT_EQ(entry.keys(), (QStringList{"unit", "value"}));
        // Checked before toInt(), which would quietly give 0 for a value stored as text.
        EXPECT_TRUE(entry["value"].isDouble());
        EXPECT_EQ(entry["value"].toInt(), e.value);
        EXPECT_EQ(entry["unit"].toString(), e.unit);
    }
}

TEST(ParameterSet, WhatIsWrittenIsReadBackTheSame) {
    // The second set has no version code and low values, such as a pwm_period of 1. The third has
    // high ones, such as a tracking_range of 30 and an ultrasonic_power of 4095. Its code holds a
    // quote, a backslash, a control byte and a byte above ASCII, all of which must survive JSON's
    // escaping. The times cover an offset ahead of UTC, one behind it, and Z.
    for (const ParameterSet& set :
         {kSet, ParameterSet{"", "2026-01-01T00:00:00Z", {11000, 0, 1, 0, 0, 0, 0, 0}},
          // A version code carries bytes from the line, not necessarily letters.
          ParameterSet{std::string("S\"\\\x01\xe9", 5),
                       "2026-01-01T00:00:00-05:00",
                       {20000, 100, 100, 100, 255, 255, 30, 4095}}}) {
        // The layout's frequencies start at 21435, so 11000 and 20000 would be refused. The range
        // is widened because this test is about the round trip and not the limits.
        Ranges wide = layout_ranges();
        wide[0] = {0, 60000};
        const SetCheck check = check_set(set_json(set), wide);
        ASSERT_TRUE(check.set) << problem_lines(check.problems);
        EXPECT_TRUE(check.problems.empty());
        EXPECT_EQ(check.set->version_code, set.version_code);
        EXPECT_EQ(check.set->saved_at, set.saved_at);
        EXPECT_EQ(check.set->values, set.values);
    }
}

// A good set's file with one change made to it.
std::string Edited(const std::function<void(QJsonObject& file, QJsonObject& parameters)>& edit) {
    // Both objects are copies, so a change to the parameters does not reach the file until it is
    // stored back below. The result is laid out by Qt and not by set_json(), which makes no
    // difference to the checks on its content.
    QJsonObject file = Parsed(set_json(kSet));
    QJsonObject parameters = file["parameters"].toObject();
    edit(file, parameters);
    // An edit may have removed the parameters altogether. Storing them back without this test
    // would undo that, and the "no parameters" case would pass a good set.
    if (file.contains("parameters")) file["parameters"] = parameters;
    return QJsonDocument(file).toJson().toStdString();
}

// Changes the value and leaves the unit as it was, so that a bad value is the only problem. The
// entry is a copy and has to be put back into the parameters.
void SetValue(QJsonObject& parameters, const char* name, const QJsonValue& value) {
    QJsonObject entry = parameters[name].toObject();
    entry["value"] = value;
    parameters[name] = entry;
}

struct BadSet {
    const char* why;
    std::string text;
    // Held per case because one of them is checked against a connected generator's range and not
    // the layout's.
    Ranges ranges;
    std::vector<SetProblem> problems;
};

TEST(ParameterSet, ABadSetIsRefusedWholeWithEveryProblemListed) {
    const Ranges layout = layout_ranges();
    // The expected lists fix the order as well: an unknown parameter comes before the problems of
    // the known ones. The unfinished JSON text is 36 bytes long, so its error is placed at the
    // very end. A value far out of range, such as 1e300, must be reported as found and not wrapped
    // into some integer that fits.
    const BadSet cases[] = {
        {"not JSON",
         "{\"format\": \"quorvane-parameter-set\",",
         layout,
         {{"file", "not JSON (unterminated object at byte 36)", "a JSON object"}}},
        {"not an object", "[35000, 80]", layout, {{"file", "a JSON array", "a JSON object"}}},
        {"unknown format",
         Edited([](QJsonObject& f, QJsonObject&) { f["format"] = "other-set"; }),
         layout,
         {{"format", "\"other-set\"", "\"quorvane-parameter-set\""}}},
        {"no format",
         Edited([](QJsonObject& f, QJsonObject&) { f.remove("format"); }),
         layout,
         {{"format", "missing", "\"quorvane-parameter-set\""}}},
        {"unknown format version",
         Edited([](QJsonObject& f, QJsonObject&) { f["format_version"] = 3; }),
         layout,
         {{"format_version", "3", "1 or 2"}}},
        {"format version as a string",
         Edited([](QJsonObject& f, QJsonObject&) { f["format_version"] = "1"; }),
         layout,
         {{"format_version", "\"1\"", "1 or 2"}}},
        {"a missing parameter",
         Edited([](QJsonObject&, QJsonObject& p) { p.remove("power"); }),
         layout,
         {{"parameters.power", "missing", "a whole number in 0..100 %"}}},
        {"an extra parameter",
         Edited([](QJsonObject&, QJsonObject& p) {
             p["volume"] = QJsonObject{{"value", 3}};
         }),
         layout,
         {{"parameters.volume", "present", "only the eight parameters"}}},
        {"a fraction",
         Edited([](QJsonObject&, QJsonObject& p) { SetValue(p, "power", 80.5); }),
         layout,
         {{"parameters.power.value", "80.5", "a whole number in 0..100 %"}}},
        {"a string",
         Edited([](QJsonObject&, QJsonObject& p) { SetValue(p, "power", "80"); }),
         layout,
         {{"parameters.power.value", "\"80\"", "a whole number in 0..100 %"}}},
        {"null",
         Edited([](QJsonObject&, QJsonObject& p) { SetValue(p, "sweeping", QJsonValue()); }),
         layout,
         {{"parameters.sweeping.value", "null", "a whole number in 0..255"}}},
        {"no value",
         Edited([](QJsonObject&, QJsonObject& p) {
             // The entry is there but has no value, so the problem names
             // parameters.sweeping.value. An entry removed whole is named without the .value, as
             // in the case of the missing power.
             p["sweeping"] = QJsonObject{{"unit", ""}};
         }),
         layout,
         {{"parameters.sweeping.value", "missing", "a whole number in 0..255"}}},
        {"a number where the entry belongs",
         Edited([](QJsonObject&, QJsonObject& p) { p["sweeping"] = 3; }),
         layout,
         {{"parameters.sweeping", "3", "an object with a value and its unit"}}},
        {"below the range",
         Edited([](QJsonObject&, QJsonObject& p) { SetValue(p, "pwm_period", 0); }),
         layout,
         {{"parameters.pwm_period.value", "0", "a whole number in 1..100 (x 10 ms)"}}},
        {"above the range",
         Edited([](QJsonObject&, QJsonObject& p) { SetValue(p, "tracking_range", 31); }),
         layout,
         {{"parameters.tracking_range.value", "31", "a whole number in 0..30"}}},
        {"far above every range",
         Edited([](QJsonObject&, QJsonObject& p) { SetValue(p, "ultrasonic_power", 1e300); }),
         layout,
         {{"parameters.ultrasonic_power.value", "1e+300", "a whole number in 0..4095"}}},
        {"a frequency outside the connected generator's range",
         set_json(kSet),
         RangesOf(Row("SR16")),
         {{"parameters.frequency.value", "35000", "a whole number in 11000..20000 Hz"}}},
        {"a unit of another scale",
         Edited([](QJsonObject&, QJsonObject& p) {
             // The value is not converted by its unit: 35 kHz is not read as 35000 Hz. Both the
             // unit and the bare 35 are reported, the unit first.
             p["frequency"] = QJsonObject{{"value", 35}, {"unit", "kHz"}};
         }),
         layout,
         {{"parameters.frequency.unit", "\"kHz\"", "\"Hz\""},
          {"parameters.frequency.value", "35", "a whole number in 21435..40560 Hz"}}},
        {"a field the format does not have",
         Edited([](QJsonObject& f, QJsonObject& p) {
             // One unknown field at the top level and one inside an entry: both are found in a
             // single check, each named by its full path.
             f["comment"] = "bench 3";
             p["power"] = QJsonObject{{"value", 80}, {"unit", "%"}, {"note", "x"}};
         }),
         layout,
         {{"comment", "present", "not a field of the format"},
          {"parameters.power.note", "present", "only value and unit"}}},
        {"no time",
         Edited([](QJsonObject& f, QJsonObject&) { f.remove("saved"); }),
         layout,
         {{"saved", "missing", "a date and time in ISO 8601"}}},
        {"a time that is none",
         Edited([](QJsonObject& f, QJsonObject&) { f["saved"] = "yesterday"; }),
         layout,
         {{"saved", "\"yesterday\"", "a date and time in ISO 8601"}}},
        {"a version code that is no text",
         Edited([](QJsonObject& f, QJsonObject&) { f["generator_version"] = 14; }),
         layout,
         {{"generator_version", "14", "a text, empty for none"}}},
        {"no parameters",
         Edited([](QJsonObject& f, QJsonObject&) { f.remove("parameters"); }),
         layout,
         {{"parameters", "missing", "an object of the eight parameters"}}},
        {"several problems at once",
         Edited([](QJsonObject&, QJsonObject& p) {
             // Four faults of different kinds, so a check that stopped at the first would fail
             // here. The missing entry, the negative number and the fraction follow the order of
             // the parameters, after the unknown one.
             p.remove("frequency");
             SetValue(p, "power", -1);
             SetValue(p, "tracking_range", 12.25);
             p["gain"] = QJsonObject{{"value", 1}};
         }),
         layout,
         {{"parameters.gain", "present", "only the eight parameters"},
          {"parameters.frequency", "missing", "a whole number in 21435..40560 Hz"},
          {"parameters.power.value", "-1", "a whole number in 0..100 %"},
          {"parameters.tracking_range.value", "12.25", "a whole number in 0..30"}}},
    };
    for (const BadSet& c : cases) {
        SCOPED_TRACE(c.why);
        const SetCheck check = check_set(c.text, c.ranges);
        EXPECT_FALSE(check.set.has_value());
        // The whole list must match, so a problem too many fails a case just as one too few does.
        EXPECT_EQ(check.problems, c.problems);
    }
}

TEST(ParameterSet, AUnitMayBeLeftOutButNotChanged) {
    const std::string without_units = Edited([](QJsonObject&, QJsonObject& p) {
        // keys() returns a list of its own, so the entries can be replaced while the loop runs
        // over their names.
        for (const QString& name : p.keys())
            p[name] = QJsonObject{{"value", p[name].toObject()["value"]}};
    });
    const SetCheck check = check_set(without_units, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->values, kSet.values);

    // A count has no unit, and the only text accepted for it is the empty one. The value 3 is
    // good, so the unit alone refuses the set.
    const SetCheck unit_on_a_count =
        check_set(Edited([](QJsonObject&, QJsonObject& p) {
                      p["sweeping"] = QJsonObject{{"value", 3}, {"unit", "Hz"}};
                  }),
                  layout_ranges());
    EXPECT_EQ(unit_on_a_count.problems,
              (std::vector<SetProblem>{{"parameters.sweeping.unit", "\"Hz\"", "\"\""}}));
}

TEST(ParameterSet, ValuesAreCheckedAgainAgainstTheRangesInForceWhenApplied) {
    // The same 35000 Hz passes in 21435..40560 and in the SR14 row's range, but lies above the
    // 28520 where the SR11 row ends. A set that was good when loaded can therefore be refused once
    // another generator is connected.
    EXPECT_TRUE(check_values(kSet.values, layout_ranges()).empty());
    EXPECT_TRUE(check_values(kSet.values, RangesOf(Row("SR14"))).empty());
    EXPECT_EQ(check_values(kSet.values, RangesOf(Row("SR11"))),
              (std::vector<SetProblem>{
                  {"parameters.frequency.value", "35000", "a whole number in 17460..28520 Hz"}}));
}

TEST(ParameterSet, BeforeConnectTheFrequencyIsCheckedAgainstTheRangeOfTheSetsOwnGenerator) {
    struct Case {
        std::string version_code;
        Range frequency;
    };
    // SRx16 gets the same range as SR016, so the character in the middle need not be a digit.
    // SR026 shows that a different digit there does not fall back to another generator's row.
    const Case cases[] = {
        {"SR010", {21435, 40560}},
        {"SR011", {17460, 28520}},
        {"SR012", {24000, 45000}},
        {"SR014", {27700, 51800}},
        {"SR015", {30000, 50000}},
        {"SR016", {11000, 20000}},
        {"SRx16", {11000, 20000}},
        // Codes without a row, and no code at all, keep the layout's range.
        {"SR013", {21435, 40560}},
        {"SR026", {21435, 40560}},
        {"SR", {21435, 40560}},
        {"", {21435, 40560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version_code);
        const Ranges ranges = ranges_before_connect(c.version_code);
        EXPECT_EQ(ranges[0].min, c.frequency.min);
        EXPECT_EQ(ranges[0].max, c.frequency.max);
        // Starts at 1 to pass over the frequency: the version code must not change the other
        // ranges.
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].min, layout_ranges()[i].min);
            EXPECT_EQ(ranges[i].max, layout_ranges()[i].max);
        }
    }
}

// GoogleTest builds a new fixture for each test, so each one starts in an empty folder of its own.
class SetFile : public ::testing::Test {
  protected:
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failed assertion
    // ends only this function, and the calling test goes on. The file is closed when the QFile
    // goes out of scope, so the text is complete on return.
    void Put(const std::string& path, const std::string& text) const {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }

    QTemporaryDir dir;
};

TEST_F(SetFile, AWrittenSetIsReadBackAndReplacesTheOldFileWhole) {
    const std::string path = Path("SR014-2026-03-14.json");
    // The old content is longer than a set of a few hundred bytes. If the new text were written
    // over it without cutting the rest, a tail of it would remain and the comparison below would
    // fail.
    Put(path, std::string(5000, 'x'));
    std::string error;
    ASSERT_TRUE(write_set_file(path, kSet, error)) << error;

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), set_json(kSet));
    // The folder must hold this one file and nothing else, so a temporary file left behind by the
    // writing would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"SR014-2026-03-14.json"});

    const SetCheck check = read_set_file(path, layout_ranges());
    ASSERT_TRUE(check.set) << problem_lines(check.problems);
    EXPECT_EQ(check.set->values, kSet.values);
}

TEST_F(SetFile, AFolderThatCannotTakeTheFileIsSaid) {
    std::string error;
    // The parent folder does not exist, and writing is expected to fail with a reason instead of
    // creating it.
    EXPECT_FALSE(write_set_file(Path("no such folder/set.json"), kSet, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SetFile, AFileThatIsNoSetIsRefusedBeforeItIsParsed) {
    const SetCheck missing = read_set_file(Path("none.json"), layout_ranges());
    EXPECT_FALSE(missing.set);
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].field, "file");
    // rfind() with position 0 tests only the beginning. The reason in the brackets is left
    // unchecked, as its wording may differ between systems.
    EXPECT_EQ(missing.problems[0].value.English().rfind("cannot be read (", 0), 0u)
        << missing.problems[0].value.English();

    const std::string large = Path("large.json");
    // Spaces after the object are legal JSON, so the content alone would load. Only the size, more
    // than 70000 bytes against a limit of 65536, can refuse it.
    Put(large, set_json(kSet) + std::string(70000, ' '));
    EXPECT_EQ(read_set_file(large, layout_ranges()).problems,
              (std::vector<SetProblem>{
                  {"file", "larger than 65536 bytes", "a set of a few hundred bytes"}}));
}

// Read without opening it first, a pipe would keep the panel waiting for a writer: only a
// regular file is opened.
TEST_F(SetFile, WhatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    const std::string pipe = Path("bench.json");
    ASSERT_TRUE(MakeNamedPipe(pipe));
    struct Case {
        std::string path, value;
    };
    // An empty name makes Path() give the temporary folder itself. The problem names the kind
    // found, which shows that the three are told apart and not merely refused.
    for (const Case& c : std::vector<Case>{
             {pipe, "is a named pipe, not a file"},
             {Path(""), "is a folder, not a file"},
             {"/dev/null", "is a device, not a file"},
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(read_set_file(c.path, layout_ranges()).problems,
                  (std::vector<SetProblem>{{"file", as_found(c.value), "a regular file"}}));
        // Both ways of loading must make this check, before a connection and after it.
        EXPECT_EQ(read_set_file_before_connect(c.path).problems,
                  (std::vector<SetProblem>{{"file", as_found(c.value), "a regular file"}}));
    }
}

// A parser keeps one copy of a repeated field and drops the other unseen: a set that names a
// field twice, at any depth, is refused, escapes in the key no way around it.
TEST(ParameterSet, AFieldGivenTwiceIsRefusedWhereverItIs) {
    const std::string good = set_json(kSet);
    // Replaces the first occurrence only. When the searched text is not in the set, replace()
    // throws, so a change in how set_json() writes its fields ends the test instead of checking an
    // unchanged file.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::vector<SetProblem> problems;
    };
    for (const Case& c : std::vector<Case>{
             {with("\"power\": {", "\"power\": { \"unit\": \"%\", \"value\": 70 },\n\"power\": {"),
              {{"parameters.power", "given twice", "each field once"}}},
             {with("\"power\": {",
                   "\"power\": { \"unit\": \"%\", \"value\": 101 },\n\"po\\u0077er\": {"),
              {{"parameters.power", "given twice", "each field once"}}},
             {with("\"value\": 80", "\"value\": 101, \"value\": 80"),
              {{"parameters.power.value", "given twice", "each field once"}}},
             {with("\"format_version\": 1", "\"format_version\": 1, \"format_version\": 1"),
              {{"format_version", "given twice", "each field once"}}},
             {with("\"saved\"", "\"a\": [{ \"x\": 1, \"x\": \"\\\"\" }], \"saved\""),
              {{"a[].x", "given twice", "each field once"}}},
         }) {
        SCOPED_TRACE(c.text);
        const SetCheck check = check_set(c.text, layout_ranges());
        EXPECT_FALSE(check.set);
        EXPECT_EQ(check.problems, c.problems);
    }
    // Names are compared within one object only. Exactly two problems come back, one for each
    // unknown field at the top level and none for the key they share.
    EXPECT_TRUE(check_set(with("\"saved\"", "\"x\": {\"k\": 1}, \"y\": {\"k\": 1}, \"saved\""),
                          layout_ranges())
                    .problems.size() == 2)
        << "the same key in two objects is no repeat; x and y are unknown fields";
}

TEST(ParameterSet, TheSuggestedNameCarriesTheVersionCodeAndTheDate) {
    // The version code goes into a file name, so characters that do not belong there are replaced
    // one for one: the slash, the dot and the control byte each become an underscore, giving
    // S_R_1_. An empty code is replaced by the word set, so the name does not begin with a dash.
    EXPECT_EQ(suggested_set_name("SR014", "2026-03-14"), "SR014-2026-03-14.json");
    EXPECT_EQ(suggested_set_name("", "2026-03-14"), "set-2026-03-14.json");
    EXPECT_EQ(suggested_set_name("S/R.1\x01", "2026-03-14"), "S_R_1_-2026-03-14.json");
}

}  // namespace
