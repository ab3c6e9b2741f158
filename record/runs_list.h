#pragma once

#include <optional>

#include <QTreeWidget>

#include "record/process.h"

class QAction;

// The list of the latest runs on the trend page, newest on top: each run's start, length,
// verdict in its colour and the means of current, phase and output voltage; the extremes,
// the poti, the limits broken and the replies missing in the row's tip. The columns are as
// wide as their widest text, so that the whole row fits the page without scrolling.
class RunsList : public QTreeWidget {
  public:
    enum Column { start, length, verdict, current, phase, voltage, column_count };

    explicit RunsList(QWidget* parent = nullptr);

    // Puts the run on top; the oldest beyond kept go.
    void Add(const RunSummary& run, int kept);

    // "Take as reference...", in the list's context menu: enabled on a run that went from on
    // to off, the only kind whose curves are a whole run.
    QAction* TakeReference() const { return take_reference_; }
    // The start of the run of the current row, on the monotonic clock; none without one.
    std::optional<std::chrono::steady_clock::time_point> CurrentStart() const;

  private:
    QAction* take_reference_;
};
