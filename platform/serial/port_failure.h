#pragma once

#include <cstddef>
#include <string>

#include "platform/core/message.h"

// The port's failures as the operator reads them, their texts in context "Errors": what could
// not be done with which port, and why. A failure's message names its context, so that it is
// translated as it is wherever it is shown, also inside another subsystem's message (the lost
// line's alarm).

enum class PortUse { open, read, write };

// "Cannot open COM3: in use by another program", "Cannot read from /dev/ttyUSB0:
// Input/output error", "Cannot write to ...".
Message PortFailureText(PortUse use, const std::string& port, Message reason);

// The system's reason why, after the step that it refused where there is one ("" for none):
// "setting the line failed: Invalid argument". step is marked in context "Errors".
Message StepFailure(const char* step, const std::string& why);

// Why a write failed that the line did not take in its time.
Message SlowLine(std::size_t done, std::size_t size, long long ms);

// The reason of a read or write on a port that is not open.
inline const char* const kPortNotOpen = QT_TRANSLATE_NOOP("Errors", "the port is not open");
