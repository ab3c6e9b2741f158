#pragma once

#include <QTreeWidget>

#include "record/process.h"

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
};
