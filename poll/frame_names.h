#pragma once

#include "link/frames.h"
#include "platform/core/message.h"

// A frame as the operator knows it, by its kind and letter, for messages about it: "Frequency
// query", "Version query", "Status query", "Power setting". A letter the panel has no caption
// for is named by the frame's bytes. Its texts are in context "Errors", the captions in "Panel".
Message frame_name(const Frame& frame);

// An action frame by its button's caption: "Start".
Message action_title(Action action);
