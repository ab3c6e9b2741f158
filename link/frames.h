#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The bytes of the generator protocol. The panel is address 05, the generator answers as 02;
// every frame the panel sends ends with CR. The query texts look like printf formats but are
// literal bytes and are never formatted.

inline constexpr std::string_view query_u = "%05u\r";
inline constexpr std::string_view query_version = "%@05SR\r";  // seven bytes, '@' after '%'
inline constexpr std::string_view query_f = "%05f\r";
inline constexpr std::string_view query_s = "%05s\r";
inline constexpr std::string_view query_w = "%05w\r";
inline constexpr std::string_view query_m = "%05m\r";
inline constexpr std::string_view query_p = "%05p\r";
inline constexpr std::string_view query_d = "%05d\r";
inline constexpr std::string_view query_r = "%05r\r";
inline constexpr std::string_view query_t = "%05t\r";
inline constexpr std::string_view query_status = "%05?\r";

inline constexpr std::string_view action_write = "@05wr\r";
inline constexpr std::string_view action_start = "@05start\r";
inline constexpr std::string_view action_stop = "@05stop\r";

// The three fixed commands of the Write, Start and Stop buttons.
enum class Action { write, start, stop };

constexpr std::string_view action_frame(Action action) {
    switch (action) {
        case Action::write:
            return action_write;
        case Action::start:
            return action_start;
        case Action::stop:
            break;
    }
    return action_stop;
}

// The button's caption, for messages about its frame.
constexpr std::string_view action_name(Action action) {
    switch (action) {
        case Action::write:
            return "Write";
        case Action::start:
            return "Start";
        case Action::stop:
            break;
    }
    return "Stop";
}

// What printf("%0*d", width, value) writes: zeros between the sign and the digits, up to
// width characters in all; a longer number is never cut.
std::string zero_padded(std::int64_t value, std::size_t width);

// What printf("#%02d%c%05d\r", address, letter, value) writes: the value is neither cut nor
// clamped, so one with more than five characters lengthens the frame.
std::string set_frame(std::int8_t address, char letter, std::int32_t value);

// Replies are judged on the bytes of one read; positions past the end of the span count as
// zero bytes, as in the zeroed reply buffer of the poll cycle.

// Byte i of a reply, or a zero byte past its end.
constexpr unsigned char reply_byte(std::span<const unsigned char> reply, std::size_t i) {
    return i < reply.size() ? reply[i] : 0;
}

// '#', "02" and the expected letter in bytes 0 to 3; nothing else is looked at.
bool accept_reply(std::span<const unsigned char> reply, char letter);
// A value reply (a parameter's or the poti's) taken only when it is whole: accepted by the
// rule above, its five-byte field a whole number of its width (leading blanks, one optional
// sign, at least one digit and nothing else, as the field conversion reads it) and a CR right
// after the field. A reply cut short by a split read or garbled on the line is noise.
bool accept_value_reply(std::span<const unsigned char> reply, char letter);
// A status reply taken only when it is whole: '#', "02", '?', five three-byte fields each a
// whole number of its width, the run state a digit, and a CR after it, 21 bytes in all.
bool accept_status_reply(std::span<const unsigned char> reply);
// '#', "02", "SR" in bytes 0 to 4, and the code's two digits in bytes 6 and 7: a reply
// without them ("#02SR\r") carries no code.
bool accept_version_reply(std::span<const unsigned char> reply);
// Bytes 3 to 7 of a version reply, ending early at the first zero byte.
std::string version_code(std::span<const unsigned char> reply);
// The number in the width bytes at offset: leading white space, one optional sign, decimal
// digits up to the first non-digit; no digit gives 0.
std::int32_t convert_field(std::span<const unsigned char> reply, std::size_t offset,
                           std::size_t width);
