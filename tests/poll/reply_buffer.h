#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// A tick's reply buffer after a read that placed these bytes at its start: 100 bytes, the
// rest zero.
inline std::array<unsigned char, 100> reply_buffer(std::string_view bytes) {
    std::array<unsigned char, 100> buffer{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
    return buffer;
}
