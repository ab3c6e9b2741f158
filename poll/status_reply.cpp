/*
 * Turns an accepted status reply into numbers: five fields lie back to back in bytes 4 to 18, and
 * byte 19 stays unconverted.
 */
#include "poll/status_reply.h"

#include "link/frames.h"

std::optional<StatusReading> status_reading(std::span<const unsigned char> reply) {
    if (!accept_status_reply(reply)) return std::nullopt;
    StatusReading r;
    r.phase = convert_field(reply, 4, 3);
    r.current = convert_field(reply, 7, 3);
    r.tracking = convert_field(reply, 10, 3);
    r.acc = convert_field(reply, 13, 3);
    r.ov = convert_field(reply, 16, 3);
    r.run_state = reply_byte(reply, 19);
    return r;
}
