/*
 * Cuts a byte stream into frames ended by a carriage return and sorts them by shape.
 * FrameReader::feed gathers bytes across calls and hands each finished line to parse_frame, which
 * tries the known shapes in turn and leaves the kind at its default when none fits.
 */
#include "frames.h"

#include <cctype>

namespace gensim {
namespace {

constexpr std::string_view our_address = "05";
constexpr std::string_view queried = "fpwmsdrut?";
// The letters a set frame may carry: those of queried without t and ?, which can only be asked
// for.
constexpr std::string_view parameters = "fpwmsdru";

bool is_address(std::string_view two) {
    return two.size() == 2 && std::isdigit(static_cast<unsigned char>(two[0])) &&
           std::isdigit(static_cast<unsigned char>(two[1]));
}

// The set frame's value field: five digits, or '-' and four.
bool parse_value(std::string_view field, int& value) {
    // The value is written only on success: 00042 gives 42, -0042 gives -42.
    if (field.size() != 5) return false;
    bool negative = field[0] == '-';
    int n = 0;
    for (char c : field.substr(negative ? 1 : 0)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    value = negative ? -n : n;
    return true;
}

}  // namespace

Frame parse_frame(std::string_view line) {
    Frame frame;
    frame.bytes = line;
    if (line.empty() || line.back() != '\r') return frame;
    std::string_view body = line.substr(0, line.size() - 1);
    // Returns a copy of frame as it stands, so letter, value and word must be filled in before the
    // call.
    auto addressed = [&](std::string_view address, FrameKind kind) {
        frame.kind = address == our_address ? kind : FrameKind::other_address;
        return frame;
    };

    if (body.size() == 6 && body.substr(0, 2) == "%@" && is_address(body.substr(2, 2)) &&
        body.substr(4) == "SR")
        return addressed(body.substr(2, 2), FrameKind::version_query);
    if (body.size() == 4 && body[0] == '%' && is_address(body.substr(1, 2)) &&
        queried.find(body[3]) != std::string_view::npos) {
        frame.letter = body[3];
        return addressed(body.substr(1, 2), FrameKind::query);
    }
    if (body.size() == 9 && body[0] == '#' && is_address(body.substr(1, 2)) &&
        parameters.find(body[3]) != std::string_view::npos &&
        parse_value(body.substr(4), frame.value)) {
        frame.letter = body[3];
        return addressed(body.substr(1, 2), FrameKind::set);
    }
    if (body.size() > 3 && body[0] == '@' && is_address(body.substr(1, 2))) {
        std::string_view word = body.substr(3);
        if (word == "start" || word == "stop" || word == "wr") {
            frame.word = word;
            return addressed(body.substr(1, 2), FrameKind::action);
        }
    }
    return frame;
}

std::vector<Frame> FrameReader::feed(std::string_view bytes) {
    std::vector<Frame> frames;
    for (char c : bytes) {
        if (skipping_) {
            skipping_ = c != '\r';
            continue;
        }
        pending_.push_back(c);
        // A line that reaches longest without its carriage return is handed on as it is, which
        // parse_frame leaves unrecognised, and the rest is skipped up to and including the next
        // carriage return.
        if (c == '\r' || pending_.size() == longest) {
            frames.push_back(parse_frame(pending_));
            skipping_ = c != '\r';
            pending_.clear();
        }
    }
    return frames;
}

}  // namespace gensim
