/*
 * Recognises copies of sent frames in the bytes received, so that they can be told from replies.
 * Sent queues each frame in order; Leading counts the bytes of whole copies at the front and drops
 * the frames matched. Trailing does the same, then keeps the rest of a copy cut off at the end for
 * the next Leading.
 */
#include "link/echo.h"

#include <algorithm>

namespace {

bool StartsWith(std::span<const unsigned char> bytes, std::string_view text) {
    return bytes.size() >= text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// Whether bytes are the start of text and shorter than it.
bool ProperPrefix(std::span<const unsigned char> bytes, std::string_view text) {
    return !bytes.empty() && bytes.size() < text.size() &&
           StartsWith(bytes, text.substr(0, bytes.size()));
}

}  // namespace

void EchoFilter::Sent(std::string_view frame) {
    if (frame.empty()) return;
    sent_.emplace_back(frame);
    // On a line that never echoes nothing else shortens the queue, so the oldest frame goes.
    if (sent_.size() > kRemembered) sent_.pop_front();
}

std::size_t EchoFilter::Leading(std::span<const unsigned char> bytes) {
    std::size_t taken = 0;
    if (!cut_.empty()) {
        if (StartsWith(bytes, cut_)) taken = cut_.size();
        // The rest of a cut copy gets one try, even against empty bytes.
        cut_.clear();
    }
    for (bool found = true; found;) {
        found = false;
        const auto rest = bytes.subspan(taken);
        for (auto frame = sent_.begin(); frame != sent_.end(); ++frame) {
            if (!StartsWith(rest, *frame)) continue;
            taken += frame->size();
            // Older unmatched frames go too: with A, B, C queued and B found, only C stays. The
            // erase invalidates the iterators, so the search starts again.
            sent_.erase(sent_.begin(), frame + 1);
            seen_ = true;
            found = true;
            break;
        }
    }
    return taken;
}

std::size_t EchoFilter::Missing(std::span<const unsigned char> bytes) const {
    // Only once the line has shown that it echoes: a reply never begins like a frame sent,
    // but a line that does not echo has nothing to wait for.
    if (!seen_ || sent_.empty() || !ProperPrefix(bytes, sent_.front())) return 0;
    return sent_.front().size() - bytes.size();
}

void EchoFilter::Trailing(std::span<const unsigned char> bytes) {
    const std::size_t whole = Leading(bytes);
    const auto rest = bytes.subspan(whole);
    if (!sent_.empty() && ProperPrefix(rest, sent_.front())) {
        // Two bytes of a five-byte frame leave its last three here.
        cut_ = sent_.front().substr(rest.size());
        sent_.pop_front();
    }
}

std::size_t EchoFilter::expected() const {
    std::size_t bytes = cut_.size();
    for (const std::string& frame : sent_)
        bytes += frame.size();
    return bytes;
}

void EchoFilter::Forget() {
    // seen_ stays set, so Missing still treats the line as echoing.
    sent_.clear();
    cut_.clear();
}
