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
// groove at the same x. The wheel moves the slider only while it has the keyboard focus; over
// a slider without it the wheel does nothing.
// A slider whose position is not confirmed (SetConfirmed(false)) is drawn so, and refuses
// every act that moves it relative to that position: a click beside the thumb, the arrow and
// page keys, the wheel, and a press on the thumb let go where it was. Each refusal runs
// OnRefused instead of OnChange. Dragging the thumb, Home and End, and every write still work.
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

    bool Confirmed() const { return confirmed_; }
    void SetConfirmed(bool confirmed);

    bool TabStop() const override { return true; }

    TNotifyEvent OnChange;
    TNotifyEvent OnRefused;

  private:
    friend class TrackBarWidget;
    void RunChangeIfMoved(int before);
    void UserNotification();
    void Refuse();
    // Takes an accepted range; runs OnChange when that moves the position.
    void SetRange(int min, int max);
    void TakeRange(int min, int max);

    TrackBarWidget* slider_;
    bool confirmed_ = true;
};
