// The program's start as app/main.cpp makes it, reporting when its window is first shown.
#include "bench/expose_report.h"
#include "platform/window/application.h"
#include "ui/main.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    ExposeReport report;
    TMainForm* form = nullptr;
    return application.Execute(form);
}
