// The toolkit's floor: a bare Qt window of the panel's size, reporting when it is first shown.
#include <QApplication>
#include <QWidget>

#include "bench/expose_report.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ExposeReport report;
    QWidget window;
    window.resize(480, 588);
    window.show();
    return QApplication::exec();
}
