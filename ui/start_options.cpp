#include "ui/start_options.h"

#include <cstdio>

#include "record/record_session.h"
#include "sets/panel_sets.h"
#include "sets/remembered_port.h"
#include "ui/main.h"

void CarryOut(TMainForm& form, const CommandLine& start) {
    if (start.trace) form.Trace().Open(*start.trace);
    if (start.port) form.CB->SetText(*start.port);
    if (start.record) form.Record().Start(*start.record);
    // Checked before any window; applied after the first read pass once connected.
    if (start.limits) form.Sets().Sets().SetLimits(start.limits->limits, start.limits->reference);
    if (start.load) form.Sets().Sets().ApplyAfterReadPass(start.load->file, start.load->set);
    // The operator's own way in: BOClick reads the port box, and a port that cannot be
    // opened leaves the panel waiting as it does after a click.
    if (start.connect) form.BO->OnClick(form.BO);
}

void ApplyCommandLine(TApplication& application, const CommandLine& options) {
    CommandLine start = options;
    start.port = port_at_start(options.port);
    application.OnStarted = [start](TObject* sender) {
        CarryOut(*static_cast<TMainForm*>(sender), start);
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
