#pragma once

#include <QString>

#include "platform/core/message.h"

// The message in the window's language: its source translated in the context it was marked
// in, then filled with its arguments: a text as it stands, a message of its own translated in
// the same context.
QString Translated(const char* context, const Message& message);
