// The program as app/main.cpp runs it, with the page "Trend" brought to the front once the
// window is up: what the panel costs while the operator watches the trend (and, with
// --record, records).
#include "ui/main.h"
#include "ui/start_options.h"

int main(int argc, char** argv) {
    return RunPanel(argc, argv, [] {
        MainForm->PageControl1->SetActivePage(MainForm->PageControl1->Pages().back());
    });
}
