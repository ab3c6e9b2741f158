#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "bench/poll_figures.h"

// Watches every tick of the panel from the outside: it wraps the tick's handler, so the
// panel's code stays as it is. For the reply steps 17 and 19 it sets the judged store (the
// poti, the phase) to a value that no reply can carry; a store that still holds it afterwards
// was not accepted and gets its old value back.
class TickWatch {
  public:
    // Wraps MainForm's tick handler; MainForm must exist.
    void Attach();

    // Records every tick when set; counts them always.
    bool recording = false;
    // Runs after every tick of the write step.
    std::function<void()> on_step14;

    const std::vector<TickRecord>& ticks() const { return ticks_; }
    void Reserve(std::size_t count) { ticks_.reserve(count); }
    void Clear() { ticks_.clear(); }

    long ticks_run = 0;
    long replies_judged = 0;
    long replies_accepted = 0;

  private:
    void Finished(const TickRecord& record);

    std::vector<TickRecord> ticks_;
};
