#include "ui/start_options.h"

#include <cstdio>

#include "record/record_session.h"
#include "sets/panel_sets.h"
#include "sets/remembered_port.h"
#include "ui/main.h"

void ApplyCommandLine(TApplication& application, const CommandLine& options) {
    application.OnStarted = [trace = options.trace, port = port_at_start(options.port),
                             connect = options.connect, load = options.load,
                             record = options.record](TObject* sender) {
        TMainForm& form = *static_cast<TMainForm*>(sender);
        if (trace) form.Trace().Open(*trace);
        if (port) form.CB->SetText(*port);
        if (record) form.Record().Start(*record);
        // Checked before any window; applied after the first read pass once connected.
        if (load) form.Sets().Sets().ApplyAfterReadPass(load->file, load->set);
        // The operator's own way in: BOClick reads the port box, and a port that cannot be
        // opened leaves the panel waiting as it does after a click.
        if (connect) form.BO->OnClick(form.BO);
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
