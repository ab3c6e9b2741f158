/*
 * Paces output by the clock without sleeping: queueing fixes a start time for each chunk, the
 * caller asks when to wake, and sending writes what has come due by the time passed in. The end of
 * the last queued chunk is kept between calls, so one reply never starts before the previous one
 * has had its time on the line.
 */
#include "transmitter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gensim {

// 10 bits in nanoseconds: 10'000'000'000 / 19200 = 520833 ns a byte. A baud of zero or less gives
// zero, which turns pacing off.
Transmitter::Transmitter(int baud)
    : byte_time_(baud > 0 ? std::chrono::nanoseconds(10'000'000'000LL / baud)
                          : Clock::duration::zero()) {}

void Transmitter::queue(const std::vector<Chunk>& chunks, Clock::time_point due) {
    for (size_t i = 0; i < chunks.size(); ++i) {
        // The gap of the first chunk is not used; due takes its place.
        Clock::time_point start = i == 0 ? std::max(due, line_free_) : line_free_ + chunks[i].gap;
        pending_.push_back({start, chunks[i].bytes});
        line_free_ = start + byte_time_ * static_cast<long>(chunks[i].bytes.size());
    }
}

std::optional<Clock::time_point> Transmitter::next_due() const {
    if (pending_.empty()) return std::nullopt;
    const Pending& p = pending_.front();
    // With nothing sent yet, the first byte is due one byte time after start.
    return p.start + byte_time_ * static_cast<long>(p.sent + 1);
}

void Transmitter::send_due(int fd, Clock::time_point now, const Trace& trace) {
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        if (now < p.start) return;
        size_t due = p.bytes.size();
        // Counts whole byte times: 1.2 ms after start at 19200 baud makes 2 bytes due. With pacing
        // off the division would be by zero, so the whole chunk is due at once.
        if (byte_time_ > Clock::duration::zero())
            due = std::min<size_t>(due, (now - p.start) / byte_time_);
        if (due > p.sent) {
            ssize_t n = ::write(fd, p.bytes.data() + p.sent, due - p.sent);
            if (n < 0 && errno != EINTR) {
                // No one reads the far side and its queue is full, or the device is gone:
                // either way the bytes are lost, as on a real line.
                trace.note(std::string("bytes lost: ") + std::strerror(errno));
                n = static_cast<ssize_t>(due - p.sent);
            }
            // A short write advances by what was taken. An interrupted one counts as 0, and its
            // bytes are tried again on the next call.
            p.sent += static_cast<size_t>(std::max<ssize_t>(n, 0));
        }
        if (p.sent < p.bytes.size()) return;
        trace.sent(p.bytes);
        pending_.pop_front();
    }
}

}  // namespace gensim
