#pragma once

#include "platform/window/application.h"
#include "ui/command_line.h"

// Carries out the command line on the panel about to run: the trace opens at once; the port
// name, and then a press of Connect, wait until the window is shown.
void ApplyCommandLine(TApplication& application, const CommandLine& options);
