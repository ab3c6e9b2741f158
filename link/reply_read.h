#pragma once
// Reading one reply whole. A USB serial adapter hands received bytes on in chunks (an FTDI
// chip holds them for up to its 16 ms latency timer), so a reply can straddle the read that
// looks for it. A reply that has begun but whose CR has not come is completed by what arrives
// within a short wait before it is judged; what comes of it later than that is taken off the
// front of the next read, so that it does not spoil the reply behind it.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "link/echo.h"
#include "link/reply_layout.h"

class TComPort;

// What an adapter may hold received bytes back for: an FTDI chip's latency timer at its
// default, the slowest of the common USB adapters.
inline constexpr std::chrono::milliseconds adapter_latency{16};

// How long a reply that has begun may still take: the time its missing bytes need on the line
// at 19200 baud and the adapter's latency.
std::chrono::microseconds completion_time(std::size_t missing);

// Whether these bytes are a reply under way: they agree with its header as far as they go,
// hold no CR and are fewer than its whole length. Bytes that cannot begin it are judged at
// once.
bool reply_under_way(std::span<const unsigned char> bytes, const ReplyLayout& layout);

// What may still come of the reply a step judged without it whole.
struct LateReply {
    std::string header;   // what the reply begins with
    std::size_t missing;  // how many of its bytes had not come
    bool begun;           // whether any of it had come
};

// How many leading bytes of a read are what came late of that reply: the rest of one that had
// begun (up to a CR among its missing bytes, with no '#' before it), or one that had not begun
// at all (its header, then a CR within its length). 0 when the read begins otherwise.
std::size_t late_bytes(std::span<const unsigned char> bytes, const LateReply& late);

// Waits a little for more bytes of a reply under way, at most until the deadline; false once
// the deadline has passed.
using ReplyWait = std::function<bool(std::chrono::steady_clock::time_point deadline)>;

// The reads of the poll cycle, which remember what may still come late of the last reply.
class ReplyReader {
  public:
    // Every byte a step's read took, for the trace; its reply follows the first `late` of them
    // (what came late of the reply before, and the adapter's echo of the frames sent).
    struct Taken {
        std::string bytes;
        std::size_t late = 0;
        bool echo = false;  // an echo of frames sent was taken off
        bool came_late = false;  // the reply before came, or ended, after its step's read
    };

    ReplyReader();

    // A step's read of the reply it expects: the late bytes of the reply before it are taken
    // off first; a reply under way is then read on until its CR, its whole length or the end
    // of its completion time, whichever comes first. Throws what the port throws.
    Taken Read(TComPort& port, const ReplyLayout& layout);
    // Everything that waits; nothing that comes after it is taken for late or for echo.
    std::string Drain(TComPort& port);
    // A frame has gone out on the line; an adapter that echoes hands it back before the reply.
    void Sent(std::string_view frame) { echo_.Sent(frame); }
    // How the reader waits for the rest of a reply: by default a sleep of at most 1 ms.
    void SetWait(ReplyWait wait) { wait_ = std::move(wait); }

  private:
    // Takes the adapter's echo off the front of what the read took, after what came late.
    void TakeEcho(TComPort& port, Taken& taken);

    std::optional<LateReply> late_;
    EchoFilter echo_;
    ReplyWait wait_;
};
