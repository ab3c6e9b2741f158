#pragma once

#include <cstdint>
#include <string>

#include "poll/descriptions.h"

// The text a parameter's edit box shows for a stored value, by its letter: the value times the
// parameter's scale, zero-padded to its box width, then its gap and its unit:
//   f  "%05d  Hz"          p, m  "%d %"
//   w  "%d ms" of ten times the value (the wire carries units of 10 ms)
//   s, d, r, u  "%d "
std::string edit_text(char letter, std::int32_t value);

// A parameter's value in the operator's words: its caption's unit after the number as the box
// shows it, without the box's padding: "100 %", "35000 Hz", "1000 ms", "7".
std::string spoken_value(char letter, std::int32_t value);

// The box's text for a value the generator sent: as edit_text inside the range; outside it,
// the value with its unit and the end of the range it passed, in the box's unit, so the
// operator sees that the slider stopped there: "680 % > 100", "9000 Hz < 27700", "31 > 30".
std::string read_back_text(char letter, std::int32_t value, Range range);
