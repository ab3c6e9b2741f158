// Pictures of the panel's window for comparing two builds pixel by pixel: each page in three
// states (as started; showing a running generator; the same reached through a run of changes
// that each repainted only part of the window). For each, what the platform shows (the window
// as the screen or the offscreen platform holds it, after every partial repaint) and the same
// window drawn afresh: the two must be equal, and equal to another build's. Run it with
// QT_SCALE_FACTOR=2 for the pictures at twice the pixel ratio.
// Usage: panel_shots DIR   (writes DIR/<state>-<page>-{screen,drawn}.png)
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

namespace {

struct Reading {
    TProgressBar* bar;
    TEdit* edit;
};

// One look of the status column: a position for each bar, in the order of the readings.
void Show(TMainForm& form, const std::vector<Reading>& readings, const std::vector<int>& positions,
          const char* run_state, TColor state_colour) {
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i].bar->SetPosition(positions[i]);
        readings[i].edit->SetText(std::to_string(positions[i]));
    }
    auto* poti = Control<TProgressBar>(form, "PB");
    poti->SetBarColor(poti->Position() >= 80 ? RGB(0, 166, 83) : RGB(0, 128, 64));
    auto* ov = Control<TProgressBar>(form, "PBov");
    ov->SetBarColor(ov->Position() >= 750 ? RGB(255, 0, 0) : RGB(128, 128, 255));
    Control<TLabel>(form, "Lerr")->SetCaption(run_state);
    Control<TShape>(form, "Sh")->SetBrushColor(state_colour);
    // Each look is painted and flushed before the next: the repaints stay partial.
    QApplication::processEvents();
    QTest::qWait(20);
}

bool Save(const QPixmap& picture, const std::string& path) {
    if (picture.save(QString::fromStdString(path))) return true;
    std::fprintf(stderr, "panel_shots: cannot write %s\n", path.c_str());
    return false;
}

bool Shoot(TMainForm& form, const std::string& dir, const std::string& state) {
    bool saved = true;
    auto* pages = Control<TPageControl>(form, "PageControl1");
    for (TTabSheet* page : pages->Pages()) {
        pages->SetActivePage(page);
        QApplication::processEvents();
        QTest::qWait(50);
        QWidget* window = form.Widget();
        const QPixmap screen = window->windowHandle()->screen()->grabWindow(window->winId());
        const std::string name = dir + "/" + state + "-" + page->Name();
        saved &= Save(screen, name + "-screen.png");
        saved &= Save(window->grab(), name + "-drawn.png");
    }
    pages->SetActivePage(Control<TTabSheet>(form, "Control"));
    QApplication::processEvents();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: panel_shots DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    TApplication application(argc, argv);
    TMainForm* created = nullptr;
    application.CreateForm(created);
    TMainForm& form = *created;
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.Widget())) return 1;
    QTest::qWait(200);
    bool saved = Shoot(form, dir, "start");

    const std::vector<Reading> readings = {
        {Control<TProgressBar>(form, "PB"), Control<TEdit>(form, "Epoti")},
        {Control<TProgressBar>(form, "PBP"), Control<TEdit>(form, "Ephase")},
        {Control<TProgressBar>(form, "PBC"), Control<TEdit>(form, "Ecurent")},
        {Control<TProgressBar>(form, "PBT"), Control<TEdit>(form, "Etracking")},
        {Control<TProgressBar>(form, "PBacc"), Control<TEdit>(form, "Eacc")},
        {Control<TProgressBar>(form, "PBov"), Control<TEdit>(form, "Eov")},
    };
    Control<TLabel>(form, "Lcpb")->SetVisible(false);
    Show(form, readings, {57, 123, 45, 30, 0, 760}, "on", RGB(0, 128, 0));
    saved &= Shoot(form, dir, "running");

    // Up and down across each bar's range and colour thresholds, ending where "running" is.
    const std::vector<std::vector<int>> run = {
        {79, 500, 700, 60, 999, 749}, {80, 1, 699, 1, 1000, 750}, {150, 999, 0, 59, 3, 10},
        {-5, 0, 350, 0, 500, 999},    {100, 640, 12, 31, 1, 751}, {57, 123, 45, 30, 0, 760},
    };
    const char* states[] = {"off", "blocking", "overvoltage", "what", "no connection", "on"};
    const TColor colours[] = {RGB(255, 0, 0), RGB(255, 128, 64), RGB(255, 255, 0),
                              RGB(0, 0, 0),   RGB(0, 0, 0),      RGB(0, 128, 0)};
    for (std::size_t i = 0; i < run.size(); ++i)
        Show(form, readings, run[i], states[i], colours[i]);
    saved &= Shoot(form, dir, "changed");
    return saved ? 0 : 1;
}
