/*
 * Formats the generator's answers, clamping numbers first so that a large value cannot widen its
 * field and shift the bytes after it.
 */
#include "replies.h"

#include <algorithm>
#include <cstdio>

namespace gensim {

std::string value_reply(char letter, int value) {
    // Five characters hold -9999..99999.
    value = std::clamp(value, -9999, 99999);
    char out[16];
    // The width of five counts the sign: 80 becomes \"00080\" and -42 becomes \"-0042\".
    int n = std::snprintf(out, sizeof out, "#02%c%05d\r", letter, value);
    return std::string(out, n);
}

std::string version_reply(const std::string& code) {
    return "#02" + code + "\r";
}

std::string status_reply(const Status& s) {
    // Three digits hold no sign and nothing above 999.
    auto field = [](int v) { return std::clamp(v, 0, 999); };
    char out[32];
    int n = std::snprintf(out, sizeof out, "#02?%03d%03d%03d%03d%03d%c\r", field(s.phase),
                          field(s.current), field(s.tracking), field(s.ac_current),
                          field(s.output_voltage), s.run_state);
    return std::string(out, n);
}

}  // namespace gensim
