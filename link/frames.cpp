/*
 * Builds the bytes of query and set frames, and judges and reads the replies. The value, status
 * and version checks all hand a layout to accept_layout, which starts with the header test of
 * accept_reply. Reply bytes are fetched through reply_byte, so a short reply yields zeros that
 * fail the comparisons. version_code and convert_field judge nothing: on a reply not accepted
 * beforehand they still return whatever they can read.
 */
#include "link/frames.h"

#include <cstdint>

namespace {

// The decimal digits of a magnitude, most significant first.
std::string Digits(std::uint64_t magnitude) {
    std::string out;
    // The body runs once even for 0, which gives "0" and not an empty string.
    do {
        out.insert(out.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return out;
}

}  // namespace

std::string zero_padded(std::int64_t value, std::size_t width) {
    const bool negative = value < 0;
    // Negating the smallest 64-bit value would overflow, so 1 is added first and put back once
    // unsigned: -5 becomes 4, then 5.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    std::string digits = Digits(magnitude);
    const std::size_t used = digits.size() + (negative ? 1 : 0);
    // The sign takes one place of the width: -12 at width 5 has used 3, gets two zeros and ends as
    // "-0012".
    if (used < width) digits.insert(0, width - used, '0');
    return negative ? "-" + digits : digits;
}

namespace {

// The range 0x09 to 0x0D runs from tab to CR, so a CR at the front of a field is skipped as a
// blank.
bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The bytes must not be empty, or the head's length would wrap around.
Frame query_frame(const Query& query) {
    return {FrameKind::query, query.letter, std::string(query.bytes), query.bytes.size() - 1};
}

Frame setting_frame(std::int8_t address, char letter, std::int32_t value) {
    Frame frame{FrameKind::setting, letter, "#", 0};
    frame.bytes += zero_padded(address, 2);
    frame.bytes += letter;
    // Taken before the value goes in: address 5, 'p' and 12 give "#05p00012\r" with a head of 4.
    frame.head = frame.bytes.size();
    frame.bytes += zero_padded(value, 5);
    frame.bytes += '\r';
    return frame;
}

std::string set_frame(std::int8_t address, char letter, std::int32_t value) {
    return setting_frame(address, letter, value).bytes;
}

namespace {

// The bytes at offset are these.
bool Holds(std::span<const unsigned char> reply, std::size_t offset, std::string_view bytes) {
    // An empty text holds anywhere, which is how a layout with no further header passes.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (reply_byte(reply, offset + i) != static_cast<unsigned char>(bytes[i])) return false;
    return true;
}

}  // namespace

bool accept_reply(std::span<const unsigned char> reply, char letter) {
    return Holds(reply, 0, reply_start) &&
           reply_byte(reply, reply_start.size()) == static_cast<unsigned char>(letter);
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
    // Blanks or a lone sign up to the end are no number. "  +12" passes, while "12   " fails below
    // at its first trailing blank.
    if (i == end) return false;
    for (; i < end; ++i)
        if (!IsDigit(reply_byte(reply, i))) return false;
    return true;
}

}  // namespace

bool accept_layout(std::span<const unsigned char> reply, const ReplyLayout& layout) {
    if (!accept_reply(reply, layout.letter) || !Holds(reply, reply_start.size() + 1, layout.rest))
        return false;
    // A width of 0, as in the value layout, checks nothing here.
    for (std::size_t i = 0; i < layout.digits.width; ++i)
        if (!IsDigit(reply_byte(reply, layout.digits.offset + i))) return false;
    if (!layout.whole) return true;
    for (const Field& field : layout.numbers)
        if (!WholeField(reply, field.offset, field.width)) return false;
    // For a value reply this is byte 9. Bytes beyond the layout's size are not looked at, so a
    // longer read can still pass.
    return reply_byte(reply, layout.size - 1) == '\r';
}

bool accept_value_reply(std::span<const unsigned char> reply, char letter) {
    return accept_layout(reply, value_reply_layout(letter));
}

bool accept_status_reply(std::span<const unsigned char> reply) {
    return accept_layout(reply, status_reply_layout);
}

bool accept_version_reply(std::span<const unsigned char> reply) {
    return accept_layout(reply, version_reply_layout);
}

std::string version_code(std::span<const unsigned char> reply) {
    std::string code;
    const Field& field = version_code_field;
    for (std::size_t i = field.offset; i < field.offset + field.width && reply_byte(reply, i) != 0;
         ++i)
        code.push_back(static_cast<char>(reply_byte(reply, i)));
    return code;
}

std::int32_t convert_field(std::span<const unsigned char> reply, std::size_t offset,
                           std::size_t width) {
    // The field is read as if copied out and ended with a zero byte: nothing past its width.
    auto byte = [&](std::size_t i) -> unsigned char {
        // The second test catches an offset + i that wraps around. The zero returned is neither
        // blank nor digit, so it ends both loops below.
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
        // Capping at every digit keeps the next multiplication far inside 64 bits. The cap is one
        // above INT32_MAX so that -2147483648 can still be reached; the positive case is lowered
        // after the sign is applied.
        if (value > INT64_C(2147483648)) value = INT64_C(2147483648);
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<std::int32_t>(value);
}
