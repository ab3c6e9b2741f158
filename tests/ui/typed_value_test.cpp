// What Enter makes of the text typed into a parameter's box: the wire's value inside the
// slider's range, or what the box says instead.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/typed_value.h"

namespace {

constexpr Range kLayoutFrequency{21435, 40560};
constexpr Range kSr16Frequency{11000, 20000};
constexpr Range kPercent{0, 100};
constexpr Range kPwmPeriod{1, 100};

struct Case {
    char letter;
    const char* typed;
    Range range;
    std::optional<std::int32_t> value;
    const char* complaint;
};

TEST(TypedValue, TheBoxUnitMayStayOrGoAndTheRangeIsTheSliders) {
    const Case cases[] = {
        // The frequency as typed, with the box's unit in any of its spellings.
        {'f', "35000", kLayoutFrequency, 35000, ""},
        {'f', "35000 Hz", kLayoutFrequency, 35000, ""},
        {'f', "35000  Hz", kLayoutFrequency, 35000, ""},
        {'f', "\t35000hz  ", kLayoutFrequency, 35000, ""},
        {'f', "+35000", kLayoutFrequency, 35000, ""},
        // At and just outside either end.
        {'f', "21435", kLayoutFrequency, 21435, ""},
        {'f', "40560  Hz", kLayoutFrequency, 40560, ""},
        {'f', "21434", kLayoutFrequency, std::nullopt, "not in 21435..40560"},
        {'f', "40561 Hz", kLayoutFrequency, std::nullopt, "not in 21435..40560"},
        {'f', "-35000", kLayoutFrequency, std::nullopt, "not in 21435..40560"},
        // The range is the one in force, here an SR16's; the box pads with zeros.
        {'f', "09000  Hz", kSr16Frequency, std::nullopt, "not in 11000..20000"},
        {'f', "015000", kSr16Frequency, 15000, ""},
        {'f', "35000", kSr16Frequency, std::nullopt, "not in 11000..20000"},
        // Far too many digits is a number all the same, outside every range.
        {'f', "99999999999999999999999", kLayoutFrequency, std::nullopt, "not in 21435..40560"},
        // Not one whole number in the box's unit.
        {'f', "", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "   ", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "Hz", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "35 kHz", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "35000 Hz Hz", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "35 000", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "35000.5", kLayoutFrequency, std::nullopt, "whole numbers only"},
        {'f', "3e4", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "0x8000", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "--35000", kLayoutFrequency, std::nullopt, "not a number"},
        {'f', "waiting.......", kLayoutFrequency, std::nullopt, "not a number"},
        // Percent for power and PWM ratio.
        {'p', "80", kPercent, 80, ""},
        {'p', "80 %", kPercent, 80, ""},
        {'p', "80%", kPercent, 80, ""},
        {'p', "0 %", kPercent, 0, ""},
        {'p', "100", kPercent, 100, ""},
        {'p', "101 %", kPercent, std::nullopt, "not in 0..100"},
        {'p', "80 Hz", kPercent, std::nullopt, "not a number"},
        {'m', "50 %", kPercent, 50, ""},
        // A cell copied from a spreadsheet brings its line end along.
        {'p', "80\n", kPercent, 80, ""},
        {'p', "80 %\r\n", kPercent, 80, ""},
        {'f', "35000\t\n", kLayoutFrequency, 35000, ""},
        {'p', "8\n0", kPercent, std::nullopt, "not a number"},
        {'m', "-1", kPercent, std::nullopt, "not in 0..100"},
        // The PWM period's box is in ms, ten times the wire's value.
        {'w', "500 ms", kPwmPeriod, 50, ""},
        {'w', "500", kPwmPeriod, 50, ""},
        {'w', "10ms", kPwmPeriod, 1, ""},
        {'w', "1000 MS", kPwmPeriod, 100, ""},
        {'w', "0 ms", kPwmPeriod, std::nullopt, "not in 10..1000"},
        {'w', "1010", kPwmPeriod, std::nullopt, "not in 10..1000"},
        {'w', "505 ms", kPwmPeriod, std::nullopt, "steps of 10 ms"},
        {'w', "5", kPwmPeriod, std::nullopt, "not in 10..1000"},
        {'w', "50 %", kPwmPeriod, std::nullopt, "not a number"},
        // The other four have no unit: the box shows the number and a blank.
        {'s', "7 ", {0, 255}, 7, ""},
        {'s', "256", {0, 255}, std::nullopt, "not in 0..255"},
        {'d', "-0", {0, 255}, 0, ""},
        {'r', "30", {0, 30}, 30, ""},
        {'r', "31", {0, 30}, std::nullopt, "not in 0..30"},
        {'u', "4095", {0, 4095}, 4095, ""},
        {'u', "7 Hz", {0, 4095}, std::nullopt, "not a number"},
        {'u', "7 %", {0, 4095}, std::nullopt, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " \"" + c.typed + "\"");
        const TypedValue typed = read_typed_value(c.letter, c.typed, c.range);
        EXPECT_EQ(typed.value, c.value);
        EXPECT_EQ(typed.complaint, c.complaint);
    }
}

// Digit grouping and the decimal mark as the operator's locale writes them; the English
// default above already takes "35,000".
TEST(TypedValue, TheLocalesGroupingIsTakenAndAFractionIsNoWholeNumber) {
    const NumberMarks english;
    const NumberMarks german{".", ","};
    const NumberMarks swiss{"\u2019", "."};
    struct Marked {
        const NumberMarks* marks;
        char letter;
        const char* typed;
        std::optional<std::int32_t> value;
        const char* complaint;
    };
    const Marked cases[] = {
        {&english, 'f', "35,000", 35000, ""},
        {&english, 'f', "35,000 Hz", 35000, ""},
        {&english, 'f', "35000.0", 35000, ""},
        {&english, 'f', "35,000.00", 35000, ""},
        {&english, 'f', "35000.5", std::nullopt, "whole numbers only"},
        {&english, 'f', "35,000.01 Hz", std::nullopt, "whole numbers only"},
        {&english, 'f', "35,00", std::nullopt, "not a number"},
        {&english, 'f', "3,5000", std::nullopt, "not a number"},
        {&english, 'f', "35000,000", std::nullopt, "not a number"},
        {&english, 'f', "35,000,", std::nullopt, "not a number"},
        {&english, 'f', "35000.", std::nullopt, "not a number"},
        {&english, 'f', "35.000", std::nullopt, "not in 21435..40560"},
        {&german, 'f', "35.000", 35000, ""},
        {&german, 'f', "35.000 Hz", 35000, ""},
        {&german, 'f', "35000,0", 35000, ""},
        {&german, 'f', "35000,5", std::nullopt, "whole numbers only"},
        {&german, 'f', "35,000", std::nullopt, "not in 21435..40560"},
        {&german, 'f', "35000.5", std::nullopt, "not a number"},
        {&german, 'p', "80,5 %", std::nullopt, "whole numbers only"},
        {&german, 'w', "1.000 ms", 100, ""},
        {&german, 'f', "41.000", std::nullopt, "not in 21435..40560"},
        {&swiss, 'f', "35\u2019000", 35000, ""},
        {&swiss, 'f', "35\u2019""00", std::nullopt, "not a number"},
    };
    for (const Marked& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " \"" + c.typed + "\" with " + c.marks->group);
        const Range range = c.letter == 'w' ? kPwmPeriod : c.letter == 'p' ? kPercent
                                                                           : kLayoutFrequency;
        const TypedValue typed = read_typed_value(c.letter, c.typed, range, *c.marks);
        EXPECT_EQ(typed.value, c.value);
        EXPECT_EQ(typed.complaint, c.complaint);
    }
}

}  // namespace
