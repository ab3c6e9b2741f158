/*
 * Walks the text one UTF-8 sequence at a time, copying printable ones and escaping the rest byte
 * by byte.
 */
#include "platform/core/shown_text.h"

#include <cstdio>

#include "platform/core/utf8.h"

namespace {

void Escape(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        out += hex;
    }
}

// U+0000 to U+001F, U+007F and U+0080 to U+009F, the last as UTF-8's two bytes C2 80..9F.
bool Control(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 1) return byte(0) < 0x20 || byte(0) == 0x7F;
    // No lower bound is needed for the second byte: utf8_sequence has already required 0x80 or
    // more.
    return sequence.size() == 2 && byte(0) == 0xC2 && byte(1) <= 0x9F;
}

}  // namespace

std::string shown_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = utf8_sequence(text);
        // An invalid byte is taken alone, so the loop always advances: E2 82 41 becomes \xE2\x82A.
        const std::string_view piece = text.substr(0, n == 0 ? 1 : n);
        if (n == 0 || Control(piece))
            Escape(out, piece);
        else
            out += piece;
        text.remove_prefix(piece.size());
    }
    return out;
}
