#pragma once

#include <string>

#include "link/frames.h"

// A frame as the operator knows it, by its kind and letter, for messages about it: "Frequency
// query", "Version query", "Status query", "Power setting". A letter the panel has no caption
// for is named by the frame's bytes.
std::string frame_name(const Frame& frame);
