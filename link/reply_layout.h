#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The shape of each reply the generator sends, written once: acceptance (frames.h), the reply
// reader (reply_read.h) and the status reading (poll/status_reply.h) read it from here.

// Bytes of a reply: where they begin and how many they are.
struct Field {
    std::size_t offset;
    std::size_t width;
};

// One reply: "#02", its letter and the rest of its header; its whole length, CR included; the
// number fields it carries; and the bytes that must be digits: the status's run state, the
// version code's number.
struct ReplyLayout {
    char letter;                     // byte 3: the parameter's, 't' the poti's, 'S' or '?'
    std::string_view rest;           // the header's bytes after the letter
    std::size_t size;                // the whole reply, CR included
    bool whole;                      // taken only whole: every number field, digit and the CR
    std::span<const Field> numbers;  // read by the field conversion
    Field digits;                    // bytes that must be digits, whole or not; none: {0, 0}
};

// What every reply begins with: '#' and the generator's address.
inline constexpr std::string_view reply_start = "#02";

// A value reply's five characters after its letter.
inline constexpr Field value_reply_field{4, 5};
// The status's five three-character fields: phase, current, tracking, AC current and output
// voltage.
inline constexpr std::array<Field, 5> status_reply_fields{
    {{4, 3}, {7, 3}, {10, 3}, {13, 3}, {16, 3}}};
// The version code: "SR" and three characters, ending early at a zero byte.
inline constexpr Field version_code_field{3, 5};

// A parameter's value reply and the poti's: "#02" and the letter, five characters and CR.
constexpr ReplyLayout value_reply_layout(char letter) {
    return {letter, "", 10, true, {&value_reply_field, 1}, {0, 0}};
}
// "#02SR", the code's two digits at bytes 6 and 7 (a reply without them, "#02SR\r", carries
// no code), a character and CR; judged on these alone.
inline constexpr ReplyLayout version_reply_layout{'S', "R", 9, false, {}, {6, 2}};
// "#02?", the five fields, the run state digit and CR.
inline constexpr ReplyLayout status_reply_layout{'?', "", 21, true, status_reply_fields, {19, 1}};

// The bytes a reply begins with: "#02f", "#02SR", "#02?".
inline std::string reply_header(const ReplyLayout& layout) {
    std::string header(reply_start);
    header += layout.letter;
    header += layout.rest;
    return header;
}
