#pragma once

#include "platform/window/control.h"

class TrackBarWidget;

// A horizontal slider with end ticks below the track.
//  - Writing Position clamps it into Min..Max.
//  - Writing Max below Min, or Min above Max, is refused; an accepted bound clamps the position.
//  - A write that moves the position runs OnChange inside the write; one that leaves it runs
//    nothing.
//  - Every notification of the operator's use (a key, a click on the track, each step of a
//    drag) runs OnChange whether or not the position moved, and the end of the interaction
//    runs it once more.
// Arrow keys move by 1; Page Up, Page Down and a click on the track by 2. The whole height of
// the slider is track: a click above or below the groove or on the ticks counts as one on the
// groove at the same x.
class TTrackBar : public TControl {
  public:
    explicit TTrackBar(TWinControl* parent);

    int Position() const;
    void SetPosition(int position);
    int Min() const;
    void SetMin(int min);
    int Max() const;
    void SetMax(int max);

    // Shows a range and a position held elsewhere as they are, clamped into the range, and
    // runs no OnChange: a copy onto the control, not a move.
    void Show(int min, int max, int position);

    bool TabStop() const override { return true; }

    TNotifyEvent OnChange;

  private:
    friend class TrackBarWidget;
    void RunChangeIfMoved(int before);
    void UserNotification();
    // Takes an accepted range; runs OnChange when that moves the position.
    void SetRange(int min, int max);
    void TakeRange(int min, int max);

    TrackBarWidget* slider_;
};
