/*
 * Turns a reply into the chunks to send, trying the faults in a fixed order: silence, dropping,
 * garbling byte by byte, then splitting. Randomness comes from the caller's generator, held by
 * reference, which must outlive the object.
 */
#include "faults.h"

namespace gensim {

Faults::Faults(const Options& options, std::mt19937_64& rng)
    : delay_(options.latency_ms + options.late_ms),
      silent_(options.silent),
      split_gap_ms_(options.split_gap_ms),
      garble_rate_(options.garble_rate),
      drop_rate_(options.drop_rate),
      rng_(rng) {}

// A rate of 1 always holds and 0 never, whatever the generator draws.
bool Faults::chance(double rate) {
    // At rate 0 nothing is drawn, so a fault switched off leaves the generator's sequence as it
    // was.
    return rate > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate;
}

std::vector<Chunk> Faults::shape(std::string reply, const Trace& trace) {
    if (silent_) {
        trace.note("silent: no answer");
        return {};
    }
    if (chance(drop_rate_)) {
        trace.note("dropped: " + printable(reply));
        return {};
    }
    bool garbled = false;
    for (char& c : reply) {
        if (chance(garble_rate_)) {
            // XOR with a non-zero mask: the byte always changes.
            c = static_cast<char>(c ^ std::uniform_int_distribution<int>(1, 255)(rng_));
            garbled = true;
        }
    }
    if (garbled) trace.note("garbled");
    if (!split_gap_ms_) return {Chunk{{}, std::move(reply)}};
    // An odd length gives the second chunk the extra byte: 7 splits into 3 and 4.
    const size_t half = reply.size() / 2;
    return {Chunk{{}, reply.substr(0, half)},
            Chunk{std::chrono::milliseconds(*split_gap_ms_), reply.substr(half)}};
}

}  // namespace gensim
