#include "link/frames.h"

#include <cstdint>

namespace {

// The decimal digits of a magnitude, most significant first.
std::string Digits(std::uint64_t magnitude) {
    std::string out;
    do {
        out.insert(out.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return out;
}

}  // namespace

std::string zero_padded(std::int64_t value, std::size_t width) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    std::string digits = Digits(magnitude);
    const std::size_t used = digits.size() + (negative ? 1 : 0);
    if (used < width) digits.insert(0, width - used, '0');
    return negative ? "-" + digits : digits;
}

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string set_frame(std::int8_t address, char letter, std::int32_t value) {
    std::string frame = "#";
    frame += zero_padded(address, 2);
    frame += letter;
    frame += zero_padded(value, 5);
    frame += '\r';
    return frame;
}

bool accept_reply(std::span<const unsigned char> reply, char letter) {
    return reply_byte(reply, 0) == '#' && reply_byte(reply, 1) == '0' &&
           reply_byte(reply, 2) == '2' &&
           reply_byte(reply, 3) == static_cast<unsigned char>(letter);
}

namespace {

// The width bytes at offset hold a number and nothing else, as the field conversion reads
// it: leading blanks, one optional sign, then digits to the field's end, at least one.
bool WholeField(std::span<const unsigned char> reply, std::size_t offset, std::size_t width) {
    const std::size_t end = offset + width;
    std::size_t i = offset;
    while (i < end && IsSpace(reply_byte(reply, i)))
        ++i;
    if (i < end && (reply_byte(reply, i) == '+' || reply_byte(reply, i) == '-')) ++i;
    if (i == end) return false;
    for (; i < end; ++i)
        if (!IsDigit(reply_byte(reply, i))) return false;
    return true;
}

}  // namespace

bool accept_value_reply(std::span<const unsigned char> reply, char letter) {
    return accept_reply(reply, letter) && WholeField(reply, 4, 5) && reply_byte(reply, 9) == '\r';
}

bool accept_status_reply(std::span<const unsigned char> reply) {
    if (!accept_reply(reply, '?')) return false;
    for (std::size_t offset = 4; offset < 19; offset += 3)
        if (!WholeField(reply, offset, 3)) return false;
    return IsDigit(reply_byte(reply, 19)) && reply_byte(reply, 20) == '\r';
}

bool accept_version_reply(std::span<const unsigned char> reply) {
    return accept_reply(reply, 'S') && reply_byte(reply, 4) == 'R' &&
           IsDigit(reply_byte(reply, 6)) && IsDigit(reply_byte(reply, 7));
}

std::string version_code(std::span<const unsigned char> reply) {
    std::string code;
    for (std::size_t i = 3; i < 8 && reply_byte(reply, i) != 0; ++i)
        code.push_back(static_cast<char>(reply_byte(reply, i)));
    return code;
}

std::int32_t convert_field(std::span<const unsigned char> reply, std::size_t offset,
                           std::size_t width) {
    // The field is read as if copied out and ended with a zero byte: nothing past its width.
    auto byte = [&](std::size_t i) -> unsigned char {
        return i < width && offset + i >= offset ? reply_byte(reply, offset + i) : 0;
    };
    std::size_t i = 0;
    while (IsSpace(byte(i)))
        ++i;
    bool negative = false;
    if (byte(i) == '+' || byte(i) == '-') negative = byte(i++) == '-';
    // Fields wider than the protocol's saturate at the 32-bit bounds instead of overflowing.
    std::int64_t value = 0;
    for (; IsDigit(byte(i)); ++i) {
        value = value * 10 + (byte(i) - '0');
        if (value > INT64_C(2147483648)) value = INT64_C(2147483648);
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<std::int32_t>(value);
}
