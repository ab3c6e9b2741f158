// The program's entry: start the application, create the main window, run the event loop.
// The program always ends with exit code 0.
#include <exception>

#include "platform/window/application.h"
#include "ui/main.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
