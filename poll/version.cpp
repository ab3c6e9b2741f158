/*
 * Fits the form to the generator named in a version reply: the matching row's actions run first,
 * then the code is shown. An accepted reply without a matching row still shows its code and leaves
 * the slider alone.
 */
#include "poll/version.h"

#include <optional>

#include "link/frames.h"
#include "poll/version_table.h"
#include "ui/main.h"

namespace {

// Writes one bound of TBfreq; false when the slider refused it.
bool SetBound(const VersionRow& row, VersionAction bound) {
    TTrackBar* slider = MainForm->TBfreq;
    if (bound == VersionAction::set_maximum) {
        slider->SetMax(row.maximum);
        // Reading the bound back is how a refusal is noticed.
        return slider->Max() == row.maximum;
    }
    slider->SetMin(row.minimum);
    return slider->Min() == row.minimum;
}

void HideAcCurrentRow() {
    MainForm->PBacc->SetVisible(false);
    MainForm->Eacc->SetVisible(false);
    MainForm->Lacc->SetVisible(false);
}

void ApplyRow(const VersionRow& row) {
    std::optional<VersionAction> refused;
    for (VersionAction action : row.actions) {
        if (action == VersionAction::hide_ac_current_row) {
            HideAcCurrentRow();
        } else if (!SetBound(row, action)) {
            // From a range of 11000 to 20000, a minimum of 30000 is refused; once the maximum is
            // 50000, the second request fits.
            refused = action;
        } else if (refused) {
            // The other bound has moved out of the way: ask once more.
            SetBound(row, *refused);
            refused.reset();
        }
    }
}

}  // namespace

void version_handling(std::span<const unsigned char> reply) {
    if (!accept_version_reply(reply)) {
        MainForm->Esr->SetText("Unknown");
        return;
    }
    if (const VersionRow* row = match_version_row(reply)) ApplyRow(*row);
    MainForm->Esr->SetText(version_code(reply));
}
