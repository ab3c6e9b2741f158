// The program's entry: start the application, create the main window, run the event loop.
#include "platform/window/application.h"
#include "ui/main.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    return application.Execute(MainForm);
}
