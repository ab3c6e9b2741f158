#pragma once
// The faults the simulator can be told to play on its replies: silence, lateness, a reply in
// two writes, garbled bytes and dropped replies.

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "options.h"
#include "trace.h"

namespace gensim {

// Bytes to put on the line, and the pause on the line before them (after what went before).
struct Chunk {
    std::chrono::milliseconds gap{0};
    std::string bytes;
};

class Faults {
  public:
    Faults(const Options& options, std::mt19937_64& rng);
    // How long after a query its answer starts: the latency plus any lateness.
    std::chrono::milliseconds delay() const { return delay_; }
    // What goes on the line for one reply; nothing when the reply is left out.
    std::vector<Chunk> shape(std::string reply, const Trace& trace);

  private:
    bool chance(double rate);

    std::chrono::milliseconds delay_;
    bool silent_;
    std::optional<int> split_gap_ms_;
    double garble_rate_;
    double drop_rate_;
    std::mt19937_64& rng_;
};

}  // namespace gensim
