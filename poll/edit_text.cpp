#include "poll/edit_text.h"

#include "link/frames.h"
#include "poll/descriptions.h"

std::string edit_text(char letter, std::int32_t value) {
    const ParameterDescription& p = parameter(letter);
    // Widened first: ten times a 32-bit value need not fit in 32 bits.
    return zero_padded(std::int64_t{value} * p.scale, std::size_t(p.box_width)) + p.box_gap +
           p.unit;
}
