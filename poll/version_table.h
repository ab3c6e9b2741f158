#pragma once

#include <span>

#include "link/frames.h"
#include "poll/descriptions.h"

// The six known generators, by bytes 6 and 7 of an accepted version reply: the frequency
// range each gives the frequency slider, and whether the AC current row shows. Byte 5 never
// takes part in the match.
struct VersionRow {
    const char* name;  // SR and the two characters of bytes 6 and 7
    unsigned char byte7;
    Range frequency;
    bool hides_ac_current;
};

inline constexpr VersionRow version_table[] = {
    {"SR10", '0', {21435, 40560}, true}, {"SR11", '1', {17460, 28520}, true},
    {"SR12", '2', {24000, 45000}, true}, {"SR14", '4', {27700, 51800}, true},
    {"SR15", '5', {30000, 50000}, true}, {"SR16", '6', {11000, 20000}, true},
};

// The row for bytes 6 and 7 of a reply; nullptr when byte 6 is not '1' or no row has byte 7.
// Acceptance of the reply is not judged here; bytes past the end of the span count as zero.
constexpr const VersionRow* match_version_row(std::span<const unsigned char> reply) {
    if (reply_byte(reply, 6) != '1') return nullptr;
    for (const VersionRow& row : version_table)
        if (row.byte7 == reply_byte(reply, 7)) return &row;
    return nullptr;
}
