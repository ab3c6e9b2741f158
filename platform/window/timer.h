#pragma once

#include <memory>

#include "platform/core/component.h"

class QTimer;

// A periodic tick on the window's thread, enabled from creation. Each tick runs OnTimer
// through the event dispatch; the timer keeps ticking while an error box is open.
class TTimer : public TComponent {
  public:
    TTimer();
    ~TTimer() override;

    int Interval() const;
    void SetInterval(int milliseconds);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

  private:
    std::unique_ptr<QTimer> timer_;
};
