#pragma once
// A process played on the generator: runs started and stopped by a script (on for a while,
// off for a while, again and again), as a machine's controller would, each run under a load
// that shifts current, phase and output voltage by its own amount.

#include <optional>
#include <random>

#include "generator.h"

namespace gensim {

struct Cycle {
    double on_s = 0, off_s = 0;
};

struct Shift {
    int current = 0, phase = 0, output_voltage = 0;
};

class Process {
  public:
    // Each run's shift is the given one times a factor drawn in -1..1 from its own generator
    // of the seed, so the same seed plays the same loads whatever the faults draw.
    Process(const Cycle& cycle, const Shift& most, unsigned long long seed);

    // Lets seconds pass, off first for off_s: starts and stops the generator as the script
    // says, giving it each run's shift as the run starts.
    void advance(double seconds, Generator& generator);
    // Runs the script has started so far.
    int runs() const { return runs_; }
    const Shift& shift() const { return shift_; }

  private:
    Cycle cycle_;
    Shift most_;
    std::mt19937_64 rng_;
    bool on_ = false;
    double in_phase_ = 0;
    int runs_ = 0;
    Shift shift_;
};

}  // namespace gensim
