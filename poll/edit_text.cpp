#include "poll/edit_text.h"

#include "link/frames.h"

std::string edit_text(char letter, std::int32_t value) {
    const ParameterDescription& p = parameter(letter);
    // Widened first: ten times a 32-bit value need not fit in 32 bits.
    return zero_padded(std::int64_t{value} * p.scale, std::size_t(p.box_width)) + p.box_gap +
           p.unit;
}

std::string read_back_text(char letter, std::int32_t value, Range range) {
    if (range.contains(value)) return edit_text(letter, value);
    // Without the padding and the gaps, so that the end fits the box beside the number.
    const ParameterDescription& p = parameter(letter);
    const bool above = value > range.max;
    const std::int64_t end = std::int64_t{above ? range.max : range.min} * p.scale;
    return spoken_value(letter, value) + (above ? " > " : " < ") + std::to_string(end);
}

std::string spoken_value(char letter, std::int32_t value) {
    const ParameterDescription& p = parameter(letter);
    return std::to_string(std::int64_t{value} * p.scale) + (*p.unit ? " " : "") + p.unit;
}
