#pragma once

#include <cstdint>
#include <string>

// The text a parameter's edit box shows for a stored value, by its letter: the value times the
// parameter's scale, zero-padded to its box width, then its gap and its unit:
//   f  "%05d  Hz"          p, m  "%d %"
//   w  "%d ms" of ten times the value (the wire carries units of 10 ms)
//   s, d, r, u  "%d "
std::string edit_text(char letter, std::int32_t value);
