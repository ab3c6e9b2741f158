/*
 * Turns an accepted status reply into its numbers and state byte; a refused one gives nullopt
 * before a field is converted.
 */
#include "poll/status_reply.h"

#include "link/frames.h"

std::optional<StatusReading> status_reading(std::span<const unsigned char> reply) {
    if (!accept_status_reply(reply)) return std::nullopt;
    const auto field = [&](std::size_t i) { return convert_field(reply, status_reply_fields[i]); };
    StatusReading r;
    r.phase = field(0);
    r.current = field(1);
    r.tracking = field(2);
    r.acc = field(3);
    r.ov = field(4);
    // Kept as a character: on is '1', not 1.
    r.run_state = reply_byte(reply, status_reply_layout.digits.offset);
    return r;
}
