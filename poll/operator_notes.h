#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/message.h"
#include "poll/generator_model.h"

// The window's notes are marked in the context of its other texts, "Panel", and shown there.

// What the operator is told once of the changes the line's loss kept from the generator:
// "Power 100 % was not sent: the line to /dev/ttyUSB0 was lost. Set it again once the line is
// back."
Message dropped_changes_text(const std::string& port, const std::vector<DroppedChange>& changes);

// Why a move relative to an unconfirmed slider's position did nothing, and what still works.
Message refused_move_text(const GeneratorModel& model, char letter);
