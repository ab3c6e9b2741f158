#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/reply_layout.h"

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

// A query of the poll cycle: the letter of the reply it asks for ('S' the version's, '?' the
// status's) and its bytes.
struct Query {
    char letter;
    std::string_view bytes;
};

// What a frame of the poll cycle is for: asking for a reply, or setting a parameter.
enum class FrameKind : std::uint8_t { query, setting };

// A frame of the poll cycle with what it is, so that nothing has to read that back from its
// bytes: messages name it by its kind and letter, and the record counts the failures of one
// kind by its head.
struct Frame {
    FrameKind kind;
    char letter;  // the letter of the reply asked for, or of the parameter set
    std::string bytes;
    std::size_t head;  // the leading bytes shared by every frame of its kind and letter
};

// The query as a frame; its head is all of it but the CR.
Frame query_frame(const Query& query);
// The set frame of set_frame(); its head is all of it before the value ("#05p").
Frame setting_frame(std::int8_t address, char letter, std::int32_t value);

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
// A reply of this layout: its header in its first bytes; for a layout taken whole also every
// number field a whole number of its width (leading blanks, one optional sign, at least one
// digit and nothing else, as the field conversion reads it), the run state a digit and the CR
// as its last byte. A reply cut short by a split read or garbled on the line is noise.
bool accept_layout(std::span<const unsigned char> reply, const ReplyLayout& layout);
// A value reply (a parameter's or the poti's): "#02", the letter, five characters and a CR.
bool accept_value_reply(std::span<const unsigned char> reply, char letter);
// A status reply: "#02?", five three-byte fields, the run state digit and a CR, 21 bytes.
bool accept_status_reply(std::span<const unsigned char> reply);
// '#', "02", "SR" in bytes 0 to 4, and the code's two digits in bytes 6 and 7: a reply
// without them ("#02SR\r") carries no code.
bool accept_version_reply(std::span<const unsigned char> reply);
// The version code field of a reply, ending early at the first zero byte.
std::string version_code(std::span<const unsigned char> reply);
// The number in the width bytes at offset: leading white space, one optional sign, decimal
// digits up to the first non-digit; no digit gives 0.
std::int32_t convert_field(std::span<const unsigned char> reply, std::size_t offset,
                           std::size_t width);
// The number in a field of a reply's layout.
inline std::int32_t convert_field(std::span<const unsigned char> reply, const Field& field) {
    return convert_field(reply, field.offset, field.width);
}
