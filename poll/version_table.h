#pragma once

#include <array>
#include <span>

#include "link/frames.h"

// The six known generators: the frequency range of TBfreq for each, by bytes 6 and 7 of an
// accepted version reply. Byte 5 never takes part in the match.

enum class VersionAction { set_maximum, set_minimum, hide_ac_current_row };

struct VersionRow {
    const char* name;  // SR and the two characters of bytes 6 and 7
    unsigned char byte7;
    int maximum;
    int minimum;
    // The order matters: a range write that would cross the other bound is refused.
    std::array<VersionAction, 3> actions;
};

inline constexpr std::array<VersionAction, 3> max_min_hide = {
    VersionAction::set_maximum, VersionAction::set_minimum, VersionAction::hide_ac_current_row};
// SR16's range lies below every other row's, so its minimum has to come down first.
inline constexpr std::array<VersionAction, 3> hide_min_max = {
    VersionAction::hide_ac_current_row, VersionAction::set_minimum, VersionAction::set_maximum};

inline constexpr VersionRow version_table[] = {
    {"SR10", '0', 40560, 21435, max_min_hide}, {"SR11", '1', 28520, 17460, max_min_hide},
    {"SR12", '2', 45000, 24000, max_min_hide}, {"SR14", '4', 51800, 27700, max_min_hide},
    {"SR15", '5', 50000, 30000, max_min_hide}, {"SR16", '6', 20000, 11000, hide_min_max},
};

// The row for bytes 6 and 7 of a reply; nullptr when byte 6 is not '1' or no row has byte 7.
// Acceptance of the reply is not judged here; bytes past the end of the span count as zero.
constexpr const VersionRow* match_version_row(std::span<const unsigned char> reply) {
    if (reply_byte(reply, 6) != '1') return nullptr;
    for (const VersionRow& row : version_table)
        if (row.byte7 == reply_byte(reply, 7)) return &row;
    return nullptr;
}
