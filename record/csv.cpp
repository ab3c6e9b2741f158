/*
 * Builds one CSV line field by field and writes times as text. The methods that add a field go
 * through Separate before they append, so commas stand between fields and an empty field still
 * counts; Finish adds the line end and gives the text away.
 */
#include "record/csv.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/fixed_text.h"
#include "platform/core/shown_text.h"

CsvLine& CsvLine::Text(std::string_view raw) {
    Separate();
    const std::string field = shown_text(raw);
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        text_ += field;
        return *this;
    }
    text_ += '"';
    for (char c : field) {
        if (c == '"') text_ += '"';
        text_ += c;
    }
    text_ += '"';
    return *this;
}

CsvLine& CsvLine::Number(std::int64_t value) {
    Separate();
    // The longest value, the lowest int64_t, takes 20 characters with its sign; to_chars writes no
    // terminator, hence the append up to end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    return *this;
}

CsvLine& CsvLine::Number(std::optional<std::int32_t> value) {
    if (value) return Number(std::int64_t{*value});
    Separate();
    return *this;
}

CsvLine& CsvLine::Fixed(double value, int decimals) {
    Separate();
    text_ += fixed_text(value, decimals);
    return *this;
}

std::string CsvLine::Finish() && {
    text_ += '\n';
    return std::move(text_);
}

void CsvLine::Separate() {
    // A flag and not text_.empty(), since an empty first field leaves text_ empty: an empty field
    // and then 5 must give ,5.
    if (!first_) text_ += ',';
    first_ = false;
}

std::string utc_text(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // The calendar of the C++ library, not gmtime: Windows' C library knows no time before 1970.
    const auto ms = floor<milliseconds>(time);
    // floor goes to the earlier day, so clock is not negative before 1970: -1 ms gives 1969-12-31
    // and 23:59:59.999.
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss clock{ms - day};
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()),
                  int(clock.subseconds().count()));
    return text;
}

std::string seconds_text(std::chrono::nanoseconds duration) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    char text[32];
    // The sign is written apart because -250 / 1000 is 0 and would lose it: -250 ms gives -0.250.
    std::snprintf(text, sizeof text, "%s%lld.%03lld", ms < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(ms) / 1000),
                  static_cast<long long>(std::llabs(ms) % 1000));
    return text;
}
