#include "poll/edit_text.h"

#include "link/frames.h"

std::string edit_text(char letter, std::int32_t value) {
    const ParameterDescription& p = parameter(letter);
    // Widened first: ten times a 32-bit value need not fit in 32 bits.
    return zero_padded(std::int64_t{value} * p.scale, std::size_t(p.box_width)) + p.box_gap +
           p.unit;
}

std::string read_back_text(char letter, std::int32_t value, Range range) {
    std::string text = edit_text(letter, value);
    if (range.contains(value)) return text;
    const bool above = value > range.max;
    const std::int64_t end = std::int64_t{above ? range.max : range.min} * parameter(letter).scale;
    // The blank that ends a count's text would stand doubled before the note.
    text.erase(text.find_last_not_of(' ') + 1);
    return text + (above ? " (max " : " (min ") + std::to_string(end) + ")";
}
