// The program as app/main.cpp runs it, with the page "Trend" brought to the front once the
// window is up: what the panel costs while the operator watches the trend (and, with
// --record, records).
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "ui/start_options.h"

namespace {

// Runs as the application is made; the first event after the window is shown then puts the
// last page of its page control in front, as the operator's click on its tab would.
void BringTrendToFront() {
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            for (auto* pages : window->findChildren<QTabWidget*>())
                pages->setCurrentIndex(pages->count() - 1);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(BringTrendToFront)

int main(int argc, char** argv) {
    return RunPanel(argc, argv);
}
