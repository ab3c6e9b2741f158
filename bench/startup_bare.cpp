// The toolkit's floor: a bare Qt window of the panel's size, reporting when it is first shown.
// With --text it shows one line of text as well, which makes Qt load its fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "bench/expose_report.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ExposeReport report;
    QWidget window;
    window.resize(480, 588);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel("Quorvane", &window))->move(10, 10);
    window.show();
    return QApplication::exec();
}
