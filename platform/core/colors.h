/*
 * Packs colours with red in the lowest byte, so RGB(128, 0, 128) is 0x00800080; the getters shift
 * and mask, which leaves the top byte out of their results.
 */
#pragma once

#include <cstdint>

// A colour as the panel gives it: 0x00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

constexpr std::uint8_t GetRValue(TColor c) {
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
    return std::uint8_t((c >> 16) & 0xFF);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clGray = RGB(128, 128, 128);
