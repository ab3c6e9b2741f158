/*
 * Turns elapsed time into starts and stops of the generator, drawing a new load for each run.
 */
#include "process.h"

#include <cmath>

namespace gensim {

Process::Process(const Cycle& cycle, const Shift& most, unsigned long long seed)
    : cycle_(cycle), most_(most), rng_(seed) {}

void Process::advance(double seconds, Generator& generator) {
    in_phase_ += seconds;
    // Surplus time carries over: with 5 s off, 5.1 s starts a run already 0.1 s old.
    while (in_phase_ >= (on_ ? cycle_.on_s : cycle_.off_s)) {
        in_phase_ -= on_ ? cycle_.on_s : cycle_.off_s;
        on_ = !on_;
        if (!on_) {
            generator.stop();
            continue;
        }
        std::uniform_real_distribution<double> factor(-1.0, 1.0);
        // One factor scales all three: 0.5 turns 10,-4,20 into 5,-2,10.
        const double f = factor(rng_);
        shift_ = {int(std::lround(most_.current * f)), int(std::lround(most_.phase * f)),
                  int(std::lround(most_.output_voltage * f))};
        ++runs_;
        generator.set_shift(shift_.current, shift_.phase, shift_.output_voltage);
        generator.start();
    }
}

}  // namespace gensim
