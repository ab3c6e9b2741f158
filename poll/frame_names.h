#pragma once

#include <string>
#include <string_view>

// A frame as the operator knows it, for messages about it: "Frequency query", "Version
// query", "Status query", "Power setting", "Start". A frame the panel never sends is named by
// its bytes.
std::string frame_name(std::string_view frame);
