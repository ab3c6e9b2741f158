#pragma once

#include <QObject>

// For the start-up programs: once the first top-level window has been exposed and that expose
// has been handled (its first paint done), prints the monotonic time in nanoseconds on
// standard output and ends the process at once.
class ExposeReport : public QObject {
  public:
    ExposeReport();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool seen_ = false;
};
