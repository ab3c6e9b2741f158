#pragma once

#include <QString>

#include "alarms/alarm_book.h"
#include "platform/window/control.h"

class QLabel;
class Recorder;

// The strip the window grows by beneath its fixed layout, seen on every page and covering
// nothing: the alarm line, in large type, and the record's line (the file recorded to and for
// how long, or why it stopped).
class AlarmStrip : public TWinControl {
  public:
    static constexpr int kHeight = 52;
    // Along the bottom of the form's client area, below its layout of the given height.
    AlarmStrip(TWinControl* form, int layout_height, int width);

    void ShowAlarms(const AlarmBook& book);
    void ShowRecord(const Recorder& record, const Stamp& now);

    // What the lines say, as a test reads them.
    QString AlarmText() const;
    QString RecordText() const;

  private:
    QLabel* alarm_;
    QLabel* record_;
};
