#pragma once
// The echo of a two-wire RS-485 adapter without echo suppression: every byte the panel sends
// comes back on the receive side before the generator's reply. The frames sent are
// remembered, and their echo is taken off the front of what is read, so that the reply
// behind it is judged as on any other line.

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/translatable.h"

// What an echoing line means, for the operator and the events record.
inline constexpr const char* echo_meaning = QT_TRANSLATE_NOOP(
    "Panel",
    "the line echoes every frame sent: a two-wire RS-485 adapter without echo suppression. The "
    "echo is dropped and the reply behind it taken; an adapter that suppresses its echo spares "
    "the line the extra bytes");

class EchoFilter {
  public:
    // A frame has gone out: its echo may come back in front of the next reply.
    void Sent(std::string_view frame);

    // How many leading bytes are echo: the rest of an echo that the last read cut off, then
    // whole echoes of frames sent, in the order they were sent. A frame whose echo does not
    // come where it is looked for is passed over, with the frames sent before it.
    std::size_t Leading(std::span<const unsigned char> bytes);
    // How many bytes are still missing when these bytes are the beginning of a frame's echo
    // (a proper prefix of the oldest frame not yet seen); 0 otherwise.
    std::size_t Missing(std::span<const unsigned char> bytes) const;
    // The bytes of a read after its reply: an echo they begin is taken off, and one they cut
    // off is finished at the front of the next read.
    void Trailing(std::span<const unsigned char> bytes);

    // How many bytes of echo may still come: the frames not yet seen and any echo cut off.
    std::size_t expected() const;
    // Whether an echo has been seen since the filter began or was cleared.
    bool seen() const { return seen_; }
    // Forgets the frames sent and any echo cut off: the line was drained.
    void Forget();

  private:
    // Frames sent whose echo has not been seen; the oldest are let go beyond this many.
    static constexpr std::size_t kRemembered = 16;
    std::deque<std::string> sent_;
    std::string cut_;  // the rest of an echo that the last read ended inside
    bool seen_ = false;
};
