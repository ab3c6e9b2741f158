#pragma once

#include <charconv>
#include <string>

// A number with a fixed count of decimals and a full stop, whatever the C library's locale: the
// window's toolkit sets the system's locale at start, under which printf's %f writes a decimal
// comma into the trace and the record's files.
inline std::string fixed_text(double value, int decimals) {
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            .ptr;
    return std::string(digits, end);
}
