#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "bench/poll_figures.h"
#include "poll/generator_model.h"

class TMainForm;

// Watches every tick of the panel from the outside: it wraps the tick's handler, so the
// panel's code stays as it is, and observes the model to see whether the reply steps 17 and
// 19 accepted their reply.
class TickWatch : private ModelObserver {
  public:
    ~TickWatch() override;
    // Wraps the window's tick handler and observes its model; the window outlives the watch.
    void Attach(TMainForm& form);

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
    void PotiAccepted(std::int32_t) override { accepted_ = true; }
    void StatusAccepted(const StatusReading&) override { accepted_ = true; }

    bool accepted_ = false;
    TMainForm* form_ = nullptr;

    std::vector<TickRecord> ticks_;
};
