// Shows a form with the main window's client size, wanted at (556, 77), on whatever screens the
// platform was started with, and prints where its frame stands: "x y width height".
#include <cstdio>

#include <QTest>

#include "platform/window/application.h"
#include "platform/window/form.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TForm form;
    form.SetClientSize(480, 588);
    form.SetScreenPosition(556, 77);
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Widget())) return 1;
    const QRect frame = form.Widget()->frameGeometry();
    std::printf("%d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
    return 0;
}
