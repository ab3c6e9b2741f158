#pragma once

#include <span>

// Step 3: the version reply. An accepted reply shows its version code in Esr after the
// matching row of the version table has run its actions in the row's order: the range of
// TBfreq (moving the position runs TBfreqChange) and hiding the AC current row. A bound that
// the slider refuses because the other bound stands in the way is asked for once more when
// the other bound has moved, so the slider always ends in the row's own range. A reply that
// is not accepted shows "Unknown" and changes nothing else.
void version_handling(std::span<const unsigned char> reply);
