#pragma once

#include <optional>
#include <span>

#include "poll/generator_model.h"

// The fields of a status reply (step 19) when it is whole: five three-character numbers and
// the run state byte, taken as they stand.
std::optional<StatusReading> status_reading(std::span<const unsigned char> reply);
