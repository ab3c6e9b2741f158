// The program's entry: start the application, create the main window, run the event loop.
#include "ui/main.h"
#include "platform/window/application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    return application.Execute(MainForm);
}
