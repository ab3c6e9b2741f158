#pragma once

#include <cstdint>
#include <memory>

#include <QTimer>

#include "alarms/alarm_watch.h"

class AlarmStrip;
class AlarmsPage;
class GeneratorModel;
class QShortcut;
class RecordSession;
class TForm;
class TPageControl;

// The panel's alarms: the watch on the model and the record, the alarm line and the record's
// line in the strip beneath the layout, the page "Alarms", and the keys that acknowledge from
// any page. Every transition goes into the record's events. It reads the model's news and
// the record's state and writes nothing to the line.
class AlarmPanel {
  public:
    // The strip goes beneath the form's layout of the given height; the model and the record
    // must outlive the panel.
    AlarmPanel(TForm& form, int layout_height, TPageControl& pages, GeneratorModel& model,
               RecordSession& record);
    ~AlarmPanel();
    AlarmPanel(const AlarmPanel&) = delete;
    AlarmPanel& operator=(const AlarmPanel&) = delete;

    const AlarmBook& Book() const { return watch_.Book(); }
    void Acknowledge(int id);
    void AcknowledgeAll();
    // Looks at the time and the record and shows what changed; the panel's timer calls it.
    void Update();

  private:
    void Show();

    GeneratorModel& model_;
    RecordSession& record_;
    AlarmWatch watch_;
    AlarmStrip* strip_;  // components of the form
    AlarmsPage* page_;
    std::unique_ptr<QShortcut> acknowledge_key_, acknowledge_all_key_;
    QTimer timer_;
    std::uint64_t shown_ = ~std::uint64_t{0};
};
