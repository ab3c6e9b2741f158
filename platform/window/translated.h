#pragma once

#include <QString>

#include "platform/core/message.h"

// The message in the window's language: its source translated in the context it was marked
// in, then filled with its arguments as they stand.
QString Translated(const char* context, const Message& message);
