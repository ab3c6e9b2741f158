// The program's entry: read the command line, start the application, create the main
// window, run the event loop.
#include <cstdio>

#include "platform/window/application.h"
#include "ui/command_line.h"
#include "ui/main.h"
#include "ui/start_options.h"

int main(int argc, char** argv) {
    // Before any window: --help and --version need no display.
    const CommandLine options = ParseCommandLine({argv, argv + argc});
    if (options.exit_code) {
        std::fputs(options.output.c_str(), *options.exit_code == 0 ? stdout : stderr);
        return *options.exit_code;
    }
    // Every option is the panel's own; Qt is given none.
    int qt_argc = argc > 0 ? 1 : 0;
    TApplication application(qt_argc, argv);
    ApplyCommandLine(application, options);
    return application.Execute(MainForm);
}
