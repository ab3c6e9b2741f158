#pragma once
// Puts bytes on the line at the pace of a real serial line: 10 bits a byte (8N1), so at
// 19200 baud one byte every 0.52 ms. A byte is written when its last bit would have arrived.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "faults.h"
#include "trace.h"

namespace gensim {

using Clock = std::chrono::steady_clock;

class Transmitter {
  public:
    explicit Transmitter(int baud);
    // Queues a reply's chunks: the first starts at due or when the line is free, whichever
    // is later; each further chunk follows its gap after the one before.
    void queue(const std::vector<Chunk>& chunks, Clock::time_point due);
    // When the next byte is due; nothing when all is sent.
    std::optional<Clock::time_point> next_due() const;
    // Writes every byte that is due.
    void send_due(int fd, Clock::time_point now, const Trace& trace);

  private:
    struct Pending {
        Clock::time_point start;
        std::string bytes;
        size_t sent = 0;
    };
    Clock::duration byte_time_;
    Clock::time_point line_free_{};
    std::deque<Pending> pending_;
};

}  // namespace gensim
