/*
 * Builds CSV lines and the time strings that go into text output. The field methods put the comma
 * in through Separate before they append, so an unknown value still holds its place. Finish moves
 * the text out and is therefore the last call on a line.
 */
#include "record/csv.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/core/utf8.h"

std::string utf8_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t n = utf8_sequence(text);
        if (n == 0) {
            // Room for the backslash, the x, two digits and the terminator. The cast keeps a byte
            // such as 0xE9 from being sign-extended to more digits where char is signed.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[0]));
            out += hex;
            // A bad byte is consumed alone, so the scan resumes at the very next byte.
            n = 1;
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}

CsvLine& CsvLine::Text(std::string_view raw) {
    Separate();
    const std::string field = utf8_escaped(raw);
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        text_ += field;
        return *this;
    }
    // A field a"b comes out as "a""b".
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
    // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator,
    // so the append is bounded by the end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    return *this;
}

CsvLine& CsvLine::Number(std::optional<std::int32_t> value) {
    // Returns before Separate, because the other overload calls it and a second call would add an
    // extra comma.
    if (value) return Number(std::int64_t{*value});
    Separate();
    return *this;
}

CsvLine& CsvLine::Fixed(double value, int decimals) {
    Separate();
    // The whole number, with sign, mark and decimals, has to fit into these 64 characters.
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            .ptr;
    text_.append(digits, end);
    return *this;
}

std::string CsvLine::Finish() && {
    text_ += '\n';
    return std::move(text_);
}

void CsvLine::Separate() {
    if (!first_) text_ += ',';
    first_ = false;
}

std::string utc_text(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(time).time_since_epoch().count();
    // Floor division, so that a moment before 1970 keeps a positive millisecond part.
    const std::time_t seconds = std::time_t(ms / 1000 - (ms % 1000 < 0));
    // For -1 ms the second is -1 and this gives 999.
    const int millis = int(ms - std::int64_t(seconds) * 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

std::string seconds_text(std::chrono::nanoseconds duration) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    char text[32];
    // The sign is printed apart because -250 ms has 0 whole seconds, which would lose it; the
    // result is -0.250.
    std::snprintf(text, sizeof text, "%s%lld.%03lld", ms < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(ms) / 1000),
                  static_cast<long long>(std::llabs(ms) % 1000));
    return text;
}
