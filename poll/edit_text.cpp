#include "poll/edit_text.h"

#include "link/frames.h"

std::string edit_text(char letter, std::int32_t value) {
    switch (letter) {
        case 'f':
            return zero_padded(value, 5) + "  Hz";
        case 'p':
        case 'm':
            return std::to_string(value) + " %";
        case 'w':
            // Widened first: ten times a 32-bit value need not fit in 32 bits.
            return std::to_string(std::int64_t{value} * 10) + " ms";
        default:
            return std::to_string(value) + " ";
    }
}
