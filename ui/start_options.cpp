#include "ui/start_options.h"

#include <cstdio>

#include "link/line_trace.h"
#include "record/trend_page.h"
#include "sets/panel_sets.h"
#include "sets/remembered_port.h"
#include "ui/main.h"

void ApplyCommandLine(TApplication& application, const CommandLine& options) {
    if (options.trace) open_line_trace(*options.trace);
    application.OnStarted = [port = port_at_start(options.port), connect = options.connect,
                             load = options.load, record = options.record](TObject*) {
        if (port) MainForm->CB->SetText(*port);
        if (record) MainForm->Trend().StartRecording(*record);
        // Checked before any window; applied after the first read pass once connected.
        if (load) MainForm->Sets().Sets().ApplyAfterReadPass(load->file, load->set);
        // The operator's own way in: BOClick reads the port box, and a port that cannot be
        // opened leaves the panel waiting as it does after a click.
        if (connect) MainForm->BO->OnClick(MainForm->BO);
    };
}

int RunPanel(int argc, char** argv) {
    const CommandLine options = ParseCommandLine({argv, argv + argc});
    if (options.exit_code) {
        std::fputs(options.output.c_str(), *options.exit_code == 0 ? stdout : stderr);
        return *options.exit_code;
    }
    int qt_argc = argc > 0 ? 1 : 0;
    TApplication application(qt_argc, argv);
    ApplyCommandLine(application, options);
    return application.Execute(MainForm);
}
