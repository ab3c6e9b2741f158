#include "ui/start_options.h"

#include "link/line_trace.h"
#include "sets/panel_sets.h"
#include "record/trend_page.h"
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
