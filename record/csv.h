#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One line of a CSV file as spreadsheets and pandas read it without options: fields joined
// by commas, quoted as RFC 4180 says, numbers with '.' as the decimal mark whatever the
// locale, the line ended by LF.
class CsvLine {
  public:
    // A field as it is, or in double quotes with each quote doubled when it holds a comma or
    // a double quote; control characters and bytes that are not UTF-8 written as \xHH
    // (platform/core/shown_text.h), so no field holds a line end.
    CsvLine& Text(std::string_view field);
    CsvLine& Number(std::int64_t value);
    // An empty field for a value not known.
    CsvLine& Number(std::optional<std::int32_t> value);
    // A decimal number with this many digits after the mark.
    CsvLine& Fixed(double value, int decimals);

    // The line with its LF.
    std::string Finish() &&;

  private:
    void Separate();
    std::string text_;
    bool first_ = true;
};


// ISO 8601 in UTC with milliseconds and a Z: 2026-05-04T09:41:07.250Z.
std::string utc_text(std::chrono::system_clock::time_point time);

// Seconds with milliseconds, for a time between two moments: 12.345, -0.250.
std::string seconds_text(std::chrono::nanoseconds duration);
