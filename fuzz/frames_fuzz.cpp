// Feeds arbitrary bytes to the protocol's pure functions and checks what must hold for any
// input. Each reply is judged in a window of exactly 21 bytes (a whole status reply),
// allocated alone, so that AddressSanitizer catches any read past it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "link/frames.h"
#include "link/reply_read.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// The bounds of what a field of width digits can hold: all nines, or a minus and nines.
std::int64_t Nines(std::size_t count) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < count && n < INT64_C(1000000000000); ++i)
        n = n * 10 + 9;
    return n;
}

bool FieldByte(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == '+' || c == '-' || (c >= '0' && c <= '9');
}

// A field taken whole holds only blanks, a sign and digits, and ends in a digit.
bool PlainField(std::span<const unsigned char> reply, std::size_t offset, std::size_t width) {
    for (std::size_t i = offset; i < offset + width; ++i)
        if (!FieldByte(reply[i])) return false;
    return reply[offset + width - 1] >= '0' && reply[offset + width - 1] <= '9';
}

std::size_t FirstCr(std::span<const unsigned char> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r') return i;
    return bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kWindow = 21;
    const std::size_t used = size < kWindow ? size : kWindow;
    auto window = std::make_unique<unsigned char[]>(kWindow);
    std::memcpy(window.get(), data, used);
    const std::span<const unsigned char> reply(window.get(), used);

    const char letter = size > kWindow ? static_cast<char>(data[kWindow]) : 'f';
    const bool accepted = accept_reply(reply, letter);
    Check(accepted == (used >= 4 && reply[0] == '#' && reply[1] == '0' && reply[2] == '2' &&
                       reply[3] == static_cast<unsigned char>(letter)));
    // Whole replies: the CR right after their fields, every field a number and nothing else.
    if (accept_value_reply(reply, letter)) {
        Check(accepted && used >= 10 && reply[9] == '\r' && PlainField(reply, 4, 5));
    }
    if (accept_status_reply(reply)) {
        Check(accept_reply(reply, '?') && used == 21 && reply[20] == '\r');
        for (std::size_t offset = 4; offset < 19; offset += 3)
            Check(PlainField(reply, offset, 3));
        Check(reply[19] >= '0' && reply[19] <= '9');
    }

    // A reply under way agrees with its header and lacks its CR; late bytes end at the first
    // CR and never reach past what was missing.
    for (const ReplyLayout& layout :
         {value_reply_layout(letter), version_reply_layout, status_reply_layout}) {
        const std::string header = reply_header(layout);
        if (reply_under_way(reply, layout)) {
            Check(FirstCr(reply) == used && used < layout.size);
            Check(std::memcmp(reply.data(), header.data(),
                              used < header.size() ? used : header.size()) == 0);
        }
        for (const bool begun : {false, true}) {
            const std::size_t missing = size > kWindow + 1 ? data[kWindow + 1] % 24 : layout.size;
            const std::size_t late = late_bytes(reply, LateReply{header, missing, begun});
            Check(late <= missing && late <= used);
            Check(late == 0 || late == FirstCr(reply) + 1);
        }
    }

    const bool version = accept_version_reply(reply);
    Check(!version || accept_reply(reply, 'S'));

    const std::string code = version_code(reply);
    Check(code.size() <= 5);
    Check(code.find('\0') == std::string::npos);
    Check(std::memcmp(code.data(), reply.data() + (used > 3 ? 3 : used), code.size()) == 0 ||
          code.empty());

    for (const auto& [offset, width] : {std::pair<std::size_t, std::size_t>{4, 5},
                                        {4, 3},
                                        {7, 3},
                                        {10, 3},
                                        {13, 3},
                                        {16, 3},
                                        {0, 20}}) {
        const std::int64_t value = convert_field(reply, offset, width);
        Check(value <= Nines(width));
        Check(value >= -Nines(width - 1));
    }

    if (size >= 6) {
        std::int32_t value;
        std::memcpy(&value, data + 2, sizeof value);
        const auto address = static_cast<std::int8_t>(data[0]);
        const char set_letter = static_cast<char>(data[1]);
        const std::string frame = set_frame(address, set_letter, value);
        char expected[64];
        const int n =
            std::snprintf(expected, sizeof expected, "#%02d%c%05d\r", address, set_letter, value);
        Check(n > 0 && frame == std::string(expected, static_cast<std::size_t>(n)));
        // The value field read back from a frame with a two-digit address is the value itself.
        if (address >= 0 && address <= 99 && value >= -9999 && value <= 99999) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(frame.data());
            Check(convert_field({bytes, frame.size()}, 4, 5) == value);
        }
    }
    return 0;
}
