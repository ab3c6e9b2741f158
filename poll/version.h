#pragma once

#include <span>

// Step 3: the version reply. An accepted reply shows its version code in Esr after the
// matching row of the version table has set the frequency slider's range and hidden the AC
// current row; a reply that is not accepted shows "Unknown".
void version_handling(std::span<const unsigned char> reply);
