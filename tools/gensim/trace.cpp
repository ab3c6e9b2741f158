/*
 * Turns simulator traffic into readable lines on standard error. The three public calls test the
 * switch first, so a disabled trace formats nothing. Frames and sent bytes pass through the
 * escaping step, notes go out as given, and all of them end in the one routine that stamps and
 * writes.
 */
#include "trace.h"

#include <cstdio>

namespace gensim {

std::string printable(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Room for a backslash, x, two digits and the terminator. c is unsigned, so byte 0xFF
            // gives FF and not a longer sign-extended value.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

void Trace::received(std::string_view frame, std::string_view what) const {
    if (!enabled_) return;
    line("rx", printable(frame) + "  (" + std::string(what) + ")");
}

void Trace::sent(std::string_view bytes) const {
    if (enabled_) line("tx", printable(bytes));
}

void Trace::note(std::string_view text) const {
    if (enabled_) line("--", text);
}

void Trace::line(std::string_view tag, std::string_view text) const {
    using namespace std::chrono;
    double ms = duration<double, std::milli>(steady_clock::now() - start_).count();
    // One write per line, so lines stay whole when stderr is shared.
    std::string out(32, '\0');
    // resize cuts the buffer to the length snprintf returns, dropping the terminator. A two-letter
    // tag gives 10 + 4 + 2 + 1 = 17 characters at the usual width.
    out.resize(std::snprintf(out.data(), out.size(), "%10.1f ms %.*s ", ms,
                             static_cast<int>(tag.size()), tag.data()));
    out.append(text).push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

}  // namespace gensim
