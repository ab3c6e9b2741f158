#include "ui/typed_value.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace {

// Blanks, and the line end that a cell copied from a spreadsheet brings along.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool same_letters(std::string_view typed, std::string_view unit) {
    if (typed.size() != unit.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(typed[i])) !=
            std::tolower(static_cast<unsigned char>(unit[i])))
            return false;
    return true;
}

// Beyond every range; a longer run of digits stops growing here instead of overflowing.
constexpr std::int64_t kHuge = 1'000'000'000'000;

// The number in the box's unit; empty when the text is not one number with that unit.
std::optional<std::int64_t> read_number(std::string_view text, std::string_view unit) {
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digits = i;
    std::int64_t number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        number = std::min(kHuge, number * 10 + (text[i] - '0'));
    if (i == digits) return std::nullopt;
    while (i < text.size() && blank(text[i]))
        ++i;
    std::size_t end = text.size();
    while (end > i && blank(text[end - 1]))
        --end;
    const std::string_view rest = text.substr(i, end - i);
    if (!rest.empty() && !same_letters(rest, unit)) return std::nullopt;
    return negative ? -number : number;
}

}  // namespace

TypedValue read_typed_value(char letter, std::string_view text, Range range) {
    const ParameterDescription& p = parameter(letter);
    const std::optional<std::int64_t> number = read_number(text, p.unit);
    if (!number) return {std::nullopt, "not a number"};
    const std::int64_t low = std::int64_t{range.min} * p.scale;
    const std::int64_t high = std::int64_t{range.max} * p.scale;
    if (*number < low || *number > high)
        return {std::nullopt, "not in " + std::to_string(low) + ".." + std::to_string(high)};
    if (*number % p.scale != 0)
        return {std::nullopt, "steps of " + std::to_string(p.scale) + " " + std::string(p.unit)};
    return {static_cast<std::int32_t>(*number / p.scale), {}};
}
