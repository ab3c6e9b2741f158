#include "ui/start_options.h"

#include "link/line_trace.h"
#include "ui/main.h"

void ApplyCommandLine(TApplication& application, const CommandLine& options) {
    if (options.trace) open_line_trace(*options.trace);
    if (!options.port && !options.connect) return;
    application.OnStarted = [port = options.port, connect = options.connect](TObject*) {
        if (port) MainForm->CB->SetText(*port);
        // The operator's own way in: BOClick reads the port box, and a port that cannot be
        // opened leaves the panel waiting as it does after a click.
        if (connect) MainForm->BO->OnClick(MainForm->BO);
    };
}
