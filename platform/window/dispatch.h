#pragma once

#include "platform/core/component.h"

// Runs one event's handler. An exception that escapes it, of whatever type, is caught here,
// around this one event, and shown in the error box, but for an EAbort, which only cuts the
// event short; the program goes on with the next event.
void Dispatch(const TNotifyEvent& handler, TObject* sender);
