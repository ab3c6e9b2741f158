#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "poll/descriptions.h"

// What Enter in a parameter's box makes of the text typed there: a whole number, optionally
// signed, with blanks around it and the box's own unit after it or not ("35000", "35000 Hz",
// "35000  Hz"; "80 %"; "500 ms"). The number is read in the box's unit: the PWM period's box
// shows milliseconds, ten times the wire's value, so it takes milliseconds in steps of 10.
struct TypedValue {
    // The value for the wire, inside the range; empty when the box says why not instead.
    std::optional<std::int32_t> value;
    // "not a number", "not in 0..100" (in the box's unit, short enough for it), "steps of 10 ms".
    std::string complaint;
};

TypedValue read_typed_value(char letter, std::string_view text, Range range);
