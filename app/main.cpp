// The program's entry: read the command line, start the application, create the main
// window, run the event loop.
#include "ui/start_options.h"

int main(int argc, char** argv) {
    return RunPanel(argc, argv);
}
