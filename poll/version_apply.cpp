/*
 * Runs a version row's actions through the VersionTarget interface, with no knowledge of the form
 * behind it.
 */
#include "poll/version_apply.h"

#include <optional>

namespace {

// Every action but set_maximum writes the minimum here, so the caller has to sort out
// hide_ac_current_row first.
bool SetBound(const VersionRow& row, VersionAction bound, VersionTarget& target) {
    return bound == VersionAction::set_maximum ? target.SetFrequencyMaximum(row.maximum)
                                               : target.SetFrequencyMinimum(row.minimum);
}

}  // namespace

void apply_version_row(const VersionRow& row, VersionTarget& target) {
    std::optional<VersionAction> refused;
    for (VersionAction action : row.actions) {
        if (action == VersionAction::hide_ac_current_row) {
            target.HideAcCurrentRow();
        } else if (!SetBound(row, action, target)) {
            // Only one refusal is remembered; a later one replaces it.
            refused = action;
        } else if (refused) {
            // The other bound has moved out of the way: ask once more.
            SetBound(row, *refused, target);
            refused.reset();
        }
    }
}
