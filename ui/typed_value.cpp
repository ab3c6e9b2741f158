#include "ui/typed_value.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include <QCoreApplication>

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

// A number read from a text: none, or one with a part after the decimal mark that is not all
// zeros.
struct Number {
    std::optional<std::int64_t> value;
    bool whole = true;
};

bool starts(std::string_view text, std::size_t at, std::string_view mark) {
    return !mark.empty() && text.substr(at, mark.size()) == mark;
}

// A run of digits from i on, its value added to number; the count of digits.
std::size_t digits(std::string_view text, std::size_t& i, std::int64_t& number) {
    const std::size_t from = i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        number = std::min(kHuge, number * 10 + (text[i] - '0'));
    return i - from;
}

// The number in the box's unit; no value when the text is not one number with that unit.
Number read_number(std::string_view text, std::string_view unit, const NumberMarks& marks) {
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t number = 0;
    const std::size_t lead = digits(text, i, number);
    if (lead == 0) return {};
    // Groups of three after a lead of at most three.
    if (starts(text, i, marks.group) && lead > 3) return {};
    while (starts(text, i, marks.group)) {
        i += marks.group.size();
        if (digits(text, i, number) != 3) return {};
    }
    bool whole = true;
    if (starts(text, i, marks.decimal)) {
        i += marks.decimal.size();
        const std::size_t from = i;
        std::int64_t fraction = 0;
        if (digits(text, i, fraction) == 0) return {};
        whole = text.substr(from, i - from).find_first_not_of('0') == std::string_view::npos;
    }
    while (i < text.size() && blank(text[i]))
        ++i;
    std::size_t end = text.size();
    while (end > i && blank(text[end - 1]))
        --end;
    const std::string_view rest = text.substr(i, end - i);
    if (!rest.empty() && !same_letters(rest, unit)) return {};
    return {negative ? -number : number, whole};
}

std::string Say(const char* complaint) {
    return QCoreApplication::translate("Typing", complaint).toStdString();
}

}  // namespace

TypedValue read_typed_value(char letter, std::string_view text, Range range,
                            const NumberMarks& marks) {
    const ParameterDescription& p = parameter(letter);
    const Number read = read_number(text, p.unit, marks);
    if (!read.value) return {std::nullopt, Say(QT_TRANSLATE_NOOP("Typing", "not a number"))};
    if (!read.whole) return {std::nullopt, Say(QT_TRANSLATE_NOOP("Typing", "whole numbers only"))};
    const std::int64_t number = *read.value;
    const std::int64_t low = std::int64_t{range.min} * p.scale;
    const std::int64_t high = std::int64_t{range.max} * p.scale;
    if (number < low || number > high)
        return {std::nullopt, QCoreApplication::translate("Typing", "not in %1..%2")
                                  .arg(low)
                                  .arg(high)
                                  .toStdString()};
    if (number % p.scale != 0)
        return {std::nullopt, QCoreApplication::translate("Typing", "steps of %1 %2")
                                  .arg(p.scale)
                                  .arg(p.unit)
                                  .toStdString()};
    return {static_cast<std::int32_t>(number / p.scale), {}};
}
