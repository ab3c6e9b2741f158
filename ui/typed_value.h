#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "poll/descriptions.h"

// The marks of the operator's locale in a typed number (QLocale's group and decimal
// separators, as UTF-8): English "35,000" and "0.0", German "35.000" and "0,0".
struct NumberMarks {
    std::string group = ",";
    std::string decimal = ".";
};

// What Enter in a parameter's box makes of the text typed there: a whole number, optionally
// signed, with blanks around it and the box's own unit after it or not ("35000", "35000 Hz",
// "35000  Hz"; "80 %"; "500 ms"). Its digits may be grouped in threes by the locale's group
// separator ("35,000"; in German "35.000"), and a decimal part of zeros is whole ("35000.0");
// any other decimal part is not. The number is read in the box's unit: the PWM period's box
// shows milliseconds, ten times the wire's value, so it takes milliseconds in steps of 10.
struct TypedValue {
    // The value for the wire, inside the range; empty when the box says why not instead.
    std::optional<std::int32_t> value;
    // "not a number", "whole numbers only", "not in 0..100" (in the box's unit, short enough
    // for it), "steps of 10 ms"; in the window's language.
    std::string complaint;
};

TypedValue read_typed_value(char letter, std::string_view text, Range range,
                            const NumberMarks& marks = {});
