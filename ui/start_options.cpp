#include "ui/start_options.h"

#include <cstdio>

#include "record/record_session.h"
#include "sets/parameter_sets.h"
#include "sets/port_memory.h"
#include "ui/language.h"
#include "ui/main.h"
#include "ui/plant_view.h"

void TMainForm::CarryOut(const CommandLine& start) {
    if (start.trace) trace_.Open(*start.trace);
    if (start.port) CB->SetText(*start.port);
    if (start.record) record_->Start(*start.record);
    // The kept MQTT settings with the command line's over them; the name's default follows
    // the port box as it stands now.
    std::map<std::string, std::string> mqtt = remembered_group("mqtt");
    for (const auto& [key, value] : start.mqtt)
        mqtt[key] = value;
    plant_->Use(from_kept(mqtt));
    // Checked before any window; applied after the first read pass once connected.
    if (start.limits) sets_->SetLimits(start.limits->limits, start.limits->reference);
    if (start.load) sets_->ApplyAfterReadPass(start.load->file, start.load->set);
    // The operator's own way in: BOClick reads the port box, and a port that cannot be
    // opened leaves the panel waiting as it does after a click.
    if (start.connect) BO->OnClick(BO);
}

void ApplyCommandLine(TApplication& application, const CommandLine& options) {
    CommandLine start = options;
    start.port = port_at_start(options.port);
    application.OnStarted = [start](TObject* sender) {
        static_cast<TMainForm*>(sender)->CarryOut(start);
    };
}

int RunPanel(int argc, char** argv) {
    const CommandLine options = ParseCommandLine({argv, argv + argc});
    if (options.exit_code) {
        std::fputs(options.output.c_str(), *options.exit_code == 0 ? stdout : stderr);
        return *options.exit_code;
    }
    int qt_argc = argc > 0 ? 1 : 0;
    TApplication application(qt_argc, argv,
                             {TMainForm::kClientWidth, TMainForm::kClientHeight});
    UseLanguage(options.language);
    ApplyCommandLine(application, options);
    return application.Execute(MainForm);
}
