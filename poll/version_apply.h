#pragma once

#include "poll/version_table.h"

// What a row of the version table acts on: the bounds of the frequency slider and the AC
// current row. A bound write returns false when the slider refused it.
class VersionTarget {
  public:
    virtual ~VersionTarget() = default;
    virtual bool SetFrequencyMaximum(int maximum) = 0;
    virtual bool SetFrequencyMinimum(int minimum) = 0;
    virtual void HideAcCurrentRow() = 0;
};

// Runs the row's actions in the row's order. A bound that the slider refuses because the
// other bound stands in the way is asked for once more when the other bound has moved, so the
// slider always ends in the row's own range.
void apply_version_row(const VersionRow& row, VersionTarget& target);
