#pragma once

#include "platform/core/component.h"

// Runs one event's handler. An exception that escapes it is caught here, around this one
// event, and shown in the error box; the program goes on with the next event.
void Dispatch(const TNotifyEvent& handler, TObject* sender);
