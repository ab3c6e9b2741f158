// The lines of the record's three files: quoting, times, units, empty fields for what is not
// known, and the headers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <QByteArray>
#include <QtGlobal>

#include "record/csv.h"
#include "record/record_rows.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// 2026-05-04 09:41:07.250 UTC, and the recording's start 12.345 s before on the monotonic clock.
const system_clock::time_point kWall = sys_days{2026y / May / 4} + 9h + 41min + 7s + 250ms;
// Both clocks of kBegan lie 12.345 s before those of kAt, so a row stamped kAt and written against
// kBegan carries 12.345 in its seconds field.
const Stamp kAt{kWall, steady_clock::time_point(1000s)};
const Stamp kBegan{kWall - 12345ms, kAt.mono - 12345ms};

// Gives the finished line of a single field, line end included. Finish is called on an rvalue, so
// the line is given up and must not be used after it.
std::string Field(std::string_view text) {
    CsvLine line;
    line.Text(text);
    return std::move(line).Finish();
}

TEST(CsvField, QuotedOnlyWhenItHoldsACommaOrQuote) {
    struct Case {
        std::string field, line;
    };
    // A quote inside a quoted field is doubled. Control characters turn into a visible \x escape
    // for each byte and need no quotes, since no real line end is left. U+009B is valid UTF-8 but
    // a control character too, so both of its bytes are escaped, while the two bytes of the German
    // sharp s pass unchanged.
    for (const Case& c : std::vector<Case>{
             {"plain", "plain\n"},
             {"", "\n"},
             {"a,b", "\"a,b\"\n"},
             {"say \"on\"", "\"say \"\"on\"\"\"\n"},
             {"\"", "\"\"\"\"\n"},
             // From outside (a port name, a reply): a line end would forge a row of its own.
             {"two\nlines", "two\\x0Alines\n"},
             {"cr\rhere", "cr\\x0Dhere\n"},
             {"\x1B]2;title\x07", "\\x1B]2;title\\x07\n"},
             {"c1 \xC2\x9B", "c1 \\xC2\\x9B\n"},
             {"del\x7F", "del\\x7F\n"},
             {"semi;colon and blanks ", "semi;colon and blanks \n"},
             {"Stra\xc3\x9f"
              "e",
              "Stra\xc3\x9f"
              "e\n"},
         }) {
        EXPECT_EQ(Field(c.field), c.line) << c.field;
    }
}

// What comes from the line may be any bytes; the files hold UTF-8 alone.
TEST(CsvField, BytesThatAreNotUtf8AreWrittenAsHexEscapes) {
    struct Case {
        std::string field, line;
    };
    // Bytes are escaped one by one where they form no valid UTF-8: a lone byte, a sequence cut
    // short, an overlong form, a surrogate, a code point above U+10FFFF. Escaping and quoting
    // combine, as the last case shows, and a backslash already in the text is not doubled. The
    // literals are split after a hex escape because C++ would otherwise read the digits that
    // follow as part of it.
    for (const Case& c : std::vector<Case>{
             {"SR\xe9"
              "14",
              "SR\\xE914\n"},
             {"caf\xc3\xa9", "caf\xc3\xa9\n"},
             {"\xf0\x9f\x93\x88 chart", "\xf0\x9f\x93\x88 chart\n"},
             {"cut \xe2\x82", "cut \\xE2\\x82\n"},
             {"overlong \xc0\xaf", "overlong \\xC0\\xAF\n"},
             {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80\n"},
             {"beyond \xf4\x90\x80\x80", "beyond \\xF4\\x90\\x80\\x80\n"},
             {"C:\\path", "C:\\path\n"},
             {"a,\xff", "\"a,\\xFF\"\n"},
         }) {
        EXPECT_EQ(Field(c.field), c.line) << c.field;
    }
}

TEST(CsvLine, NumbersUseAPointAndEmptyFieldsForTheUnknown) {
    CsvLine line;
    // An optional without a value still takes up its place as an empty field, so the later columns
    // do not shift. Fixed rounds to the given number of decimals and pads with zeros: 312.3333
    // becomes 312.33 and -0.5 becomes -0.50.
    line.Number(std::int64_t{-42}).Number(std::optional<std::int32_t>{}).Fixed(312.3333, 2);
    line.Fixed(-0.5, 2).Number(std::optional<std::int32_t>{7}).Text("end");
    EXPECT_EQ(std::move(line).Finish(), "-42,,312.33,-0.50,7,end\n");
}

TEST(CsvTime, Iso8601InUtcWithMillisecondsAndZ) {
    struct Case {
        system_clock::time_point time;
        std::string text;
    };
    // What is finer than a millisecond is cut, not rounded: 999 ms and 999 us stay .999 and do not
    // carry into March. A time before 1970 still counts forward within its second, giving 59.001.
    for (const Case& c : std::vector<Case>{
             {kWall, "2026-05-04T09:41:07.250Z"},
             {sys_days{1970y / January / 1}, "1970-01-01T00:00:00.000Z"},
             {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms + 999us,
              "2024-02-29T23:59:59.999Z"},
             {sys_days{1969y / December / 31} + 23h + 59min + 59s + 1ms,
              "1969-12-31T23:59:59.001Z"},
         }) {
        EXPECT_EQ(utc_text(c.time), c.text);
    }
}

TEST(CsvTime, SecondsWithMilliseconds) {
    EXPECT_EQ(seconds_text(0ns), "0.000");
    EXPECT_EQ(seconds_text(12345ms), "12.345");
    // Here too the 999 us are cut. For negative spans the sign stands once, in front of the whole
    // number: -61 s and -5 ms give -61.005.
    EXPECT_EQ(seconds_text(3600s + 1ms + 999us), "3600.001");
    EXPECT_EQ(seconds_text(-250ms), "-0.250");
    EXPECT_EQ(seconds_text(-61s - 5ms), "-61.005");
}

TEST(RecordRows, Headers) {
    // The headers are spelt out in full because the rows below are matched to them by position
    // alone; a column moved in one must move in the other.
    EXPECT_EQ(sample_header(),
              "time_utc,seconds,poti,phase,current,tracking,ac_current,output_voltage,run_state,"
              "frequency_Hz,ultrasonic_power,power_percent,fast_sweeping,sweeping,tracking_range,"
              "pwm_period_ms,pwm_ratio_percent\n");
    EXPECT_EQ(event_header(), "time_utc,seconds,event,subject,before,after,detail\n");
    EXPECT_EQ(run_header(),
              "start_utc,start_seconds,duration_s,ended,samples,"
              "current_min,current_mean,current_max,phase_min,phase_mean,phase_max,"
              "output_voltage_min,output_voltage_mean,output_voltage_max,"
              "poti_min,poti_mean,poti_max,frequency_Hz,power_percent,"
              "tracking_drift,relative_energy,missing,verdict,broken\n");
}

// The parameters in force in the record's order (f u p s d r w m), in the wire's units.
ParametersInForce InForce(std::array<std::int32_t, 8> v) {
    // Each slot is given a value, so a 0 here is a known 0 and is printed as 0; a default
    // ParametersInForce leaves its eight fields empty.
    ParametersInForce in_force;
    for (std::size_t i = 0; i < v.size(); ++i)
        in_force[i] = v[i];
    return in_force;
}

TEST(RecordRows, SampleRowsAgainstATable) {
    struct Case {
        const char* what;
        Sample sample;
        std::string row;
    };
    // The status lists phase, current, tracking, AC current, output voltage and state. The row
    // shows tracking less 30, so 30 gives 0 and 0 gives -30. The AC current 17 of the first case
    // is left blank because its has_acc flag is false. The PWM period is printed times ten, 100 as
    // 1000 ms. A state byte without a word of its own, such as 'x' or 0, is written as "what".
    const std::vector<Case> cases = {
        {"all known, a generator without AC current",
         {kAt,
          {123, 45, 30, 17, 750, '1'},
          79,
          false,
          InForce({28000, 2000, 80, 7, 0, 30, 100, 50})},
         "2026-05-04T09:41:07.250Z,12.345,79,123,45,0,,750,on,28000,2000,80,7,0,30,1000,50\n"},
        {"nothing known yet but the status",
         {kAt, {0, 0, 0, 0, 0, 'x'}, std::nullopt, true, {}},
         "2026-05-04T09:41:07.250Z,12.345,,0,0,-30,0,0,what,,,,,,,,\n"},
        {"every run state word, numbers as sent",
         {kAt, {-5, 999, 99, 1000, 749, '3'}, 150, true, InForce({21435, 0, 0, 0, 255, 0, 1, 0})},
         "2026-05-04T09:41:07.250Z,12.345,150,-5,999,69,1000,749,overvoltage,21435,0,0,0,255,0,"
         "10,0\n"},
        {"off",
         {kAt, {1, 2, 3, 4, 5, '0'}, 1, true, {}},
         "2026-05-04T09:41:07.250Z,12.345,1,1,2,-27,4,5,off,,,,,,,,\n"},
        {"blocking, a zero byte",
         {kAt, {1, 2, 3, 4, 5, '2'}, 1, true, {}},
         "2026-05-04T09:41:07.250Z,12.345,1,1,2,-27,4,5,blocking,,,,,,,,\n"},
        {"a zero byte",
         {kAt, {1, 2, 3, 4, 5, 0}, 1, true, {}},
         "2026-05-04T09:41:07.250Z,12.345,1,1,2,-27,4,5,what,,,,,,,,\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sample_row(c.sample, kBegan), c.row) << c.what;
}

TEST(RecordRows, EventRowsQuoteWhatTheSystemSays) {
    // The subject holds a comma and quotes, so it is quoted whole with its quotes doubled; the
    // empty before and after keep their commas.
    const ProcessEvent connect_failed{
        kAt, EventKind::connect_failed,  "connect_failed", "/dev/tty,\"x\"", {},
        {},  "No such file or directory"};
    EXPECT_EQ(event_row(connect_failed, kBegan),
              "2026-05-04T09:41:07.250Z,12.345,connect_failed,\"/dev/tty,\"\"x\"\"\",,,"
              "No such file or directory\n");
    const ProcessEvent written{
        kAt, EventKind::parameter, "parameter", "pwm_period_ms", "1000", "500", {}};
    EXPECT_EQ(event_row(written, kBegan),
              "2026-05-04T09:41:07.250Z,12.345,parameter,pwm_period_ms,1000,500,\n");
}

TEST(RecordRows, RunRowsWithMinimumMeanAndMaximum) {
    RunSummary run;
    run.start = kAt;
    run.duration = 2min + 13s + 250ms;
    run.ended = "off";
    for (std::int32_t v : {300, 312, 325})
        run.current.Add(v);
    for (std::int32_t v : {100, 101, 101})
        run.phase.Add(v);
    for (std::int32_t v : {700, 760, 740})
        run.ov.Add(v);
    run.frequency = 28000;
    run.power = 80;
    // The drift is last minus first, 3 - (-2) = 5. No poti reading was added, so its minimum, mean
    // and maximum stay empty instead of showing 0. The energy is written with one decimal, and the
    // reasons of the verdict share one field, joined by semicolons.
    run.tracking_first = -2;
    run.tracking_last = 3;
    run.energy = 12345.67;
    run.missing = 1;
    run.verdict =
        RunVerdict{VerdictWord::reject, {"current_max 325 > 320", "duration_s 133.25 > 120"}};
    EXPECT_EQ(run_row(run, kBegan),
              "2026-05-04T09:41:07.250Z,12.345,133.250,off,3,300,312.33,325,100,100.67,101,"
              "700,733.33,760,,,,28000,80,5,12345.7,1,reject,"
              "current_max 325 > 320; duration_s 133.25 > 120\n");
}

TEST(RecordRows, CompanionFilesAreNamedAfterTheRecord) {
    EXPECT_EQ(companion_path("run1.csv", "events"), "run1.events.csv");
    EXPECT_EQ(companion_path("/data/day 3/run1.csv", "runs"), "/data/day 3/run1.runs.csv");
    EXPECT_EQ(companion_path("run1", "events"), "run1.events.csv");
    // Just the ending .csv in lower case is replaced; another ending stays and the companion's
    // name is added after it.
    EXPECT_EQ(companion_path("run1.CSV", "runs"), "run1.CSV.runs.csv");
}

TEST(RecordRows, SuggestedNameCarriesTheLocalDateAndTime) {
    // Central European summer time, spelt out so that no zone file is needed.
    qputenv("TZ", QByteArray("CET-1CEST,M3.5.0,M10.5.0/3"));
    // The C library takes up a changed TZ reliably only after tzset, so the call follows each
    // change. In May the zone is two hours ahead of UTC, so 09:41:07 is named 114107. The second
    // change leaves the process on UTC.
    tzset();
    EXPECT_EQ(suggested_record_name(kWall), "quorvane-2026-05-04-114107.csv");
    qputenv("TZ", QByteArray("UTC"));
    tzset();
    EXPECT_EQ(suggested_record_name(kWall), "quorvane-2026-05-04-094107.csv");
}

}  // namespace
