#pragma once

#include <QString>

#include "platform/core/message.h"

// The message in the window's language: its source translated in the context it was marked
// in (its own, else the one it is shown in), then filled with its arguments: a text as it
// stands, a message of its own translated in the same way.
QString Translated(const char* context, const Message& message);

// A number with its fraction as the window's language writes it ("2,5" in German), without
// digit grouping.
QString DecimalText(double value, int decimals);
