// The whole poll cycle fed arbitrary bytes as the generator's replies. A fresh model and the
// cycle over it run on the real port, connected to a pseudo-terminal whose far side this
// target plays: each input is a run of ticks, and before each tick it writes some bytes to the
// line, may press Read or move a parameter, then runs the tick. After every tick it checks,
// against its own reading of the step table and of the port's input queue:
//  - the step counter took the next step of the table;
//  - the line carried exactly the step's frames (the query, or the pending set frames);
//  - every store changed only through a whole reply, to the converted value;
//  - a step that judges a reply took off what came late of the reply before and then read
//    20 bytes (21 for the status), any other read took everything waiting. The cycle is told
//    not to wait for the rest of a reply, so a reply under way is judged as it stands;
//  - the cycle makes nothing pending, and pending flags are cleared by the write step alone;
//  - a slider the cycle moves stays inside its range, at an answered value clamped into it.
// Any difference aborts, as do crashes and sanitizer reports.
//
// Input: one byte for the starting step, then per tick a header byte (top 3 bits an action,
// low 5 bits how many reply bytes follow), the action's own bytes, the reply bytes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/frames.h"
#include "link/reply_read.h"
#include "platform/serial/com_port.h"
#include "poll/generator_model.h"
#include "poll/poll_cycle.h"
#include "tests/support/raw_tty.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "poll_cycle_fuzz: %s\n", what);
    std::abort();
}

// The parameter each step of the read pass judges, and the query each step sends.
char JudgedLetter(int step) {
    static constexpr char kLetters[] = "\0\0u\0fswmpdr";
    return step >= 2 && step <= 10 ? kLetters[step] : '\0';
}
std::string_view Query(int step) {
    switch (step) {
        case 0:
            return query_u;
        case 2:
            return query_version;
        case 3:
            return query_f;
        case 4:
            return query_s;
        case 5:
            return query_w;
        case 6:
            return query_m;
        case 7:
            return query_p;
        case 8:
            return query_d;
        case 9:
            return query_r;
        case 15:
            return query_t;
        case 18:
            return query_status;
        default:
            return {};
    }
}

// The reply a step judges.
std::optional<ReplyLayout> Layout(int step) {
    if (step == 3) return version_reply_layout;
    if (JudgedLetter(step)) return value_reply_layout(JudgedLetter(step));
    if (step == 17) return value_reply_layout('t');
    if (step == 19) return status_reply_layout;
    return std::nullopt;
}

struct Snapshot {
    std::array<std::int32_t, 8> values;
    std::array<std::int32_t, 8> positions;
    std::array<Range, 8> ranges;
    std::array<bool, 8> pending;
    std::array<std::int32_t, 6> status;  // poti, phase, current, tracking, AC current, voltage
    unsigned char run_state;
    int step;
};

struct Line {
    int far = -1;
    int port_side = -1;                // ours too, to see the port's input queue and to empty it
    std::deque<unsigned char> queued;  // what the port has not read yet
    std::optional<LateReply> late;     // what may still come of the last reply judged
    TComPort* port = nullptr;
};
Line line;

Snapshot Take(const GeneratorModel& m) {
    Snapshot s;
    for (std::size_t i = 0; i < parameter_letters.size(); ++i) {
        s.values[i] = m.value(parameter_letters[i]);
        s.positions[i] = m.position(parameter_letters[i]);
        s.ranges[i] = m.range(parameter_letters[i]);
        s.pending[i] = m.pending(parameter_letters[i]);
        Check(m.range(parameter_letters[i]).contains(s.positions[i]), "a slider outside its range");
    }
    const StatusReading status = m.status();
    s.status = {m.poti().value_or(0), status.phase, status.current,
                status.tracking,      status.acc,   status.ov};
    s.run_state = status.run_state;
    s.step = m.step();
    return s;
}

int Queued() {
    int n = 0;
    Check(ioctl(line.port_side, FIONREAD, &n) == 0, "FIONREAD");
    return n;
}

// The pseudo-terminal hands bytes over asynchronously: wait until the port can see them all.
void WaitQueued() {
    for (int i = 0; i < 200000 && std::size_t(Queued()) < line.queued.size(); ++i)
        sched_yield();
    Check(std::size_t(Queued()) == line.queued.size(), "line bytes not queued at the port");
}

void Send(const std::uint8_t* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(line.far, bytes, n);
        Check(w > 0, "write to the line");
        line.queued.insert(line.queued.end(), bytes, bytes + w);
        bytes += w;
        n -= std::size_t(w);
    }
}

// What the panel sent, waiting until expected bytes have come (and no longer).
std::string Sent(std::size_t expected) {
    std::string got;
    char bytes[256];
    while (got.size() < expected) {
        pollfd ready{line.far, POLLIN, 0};
        if (poll(&ready, 1, 2000) != 1) break;
        const ssize_t n = read(line.far, bytes, std::min(sizeof bytes, expected - got.size()));
        if (n <= 0) break;
        got.append(bytes, std::size_t(n));
    }
    return got;
}

// Empties both directions.
void Empty() {
    char bytes[256];
    while (read(line.far, bytes, sizeof bytes) > 0) {
    }
    while (Queued() > 0)
        Check(read(line.port_side, bytes, sizeof bytes) > 0, "drain the port's queue");
    line.queued.clear();
}

std::string ExpectedFrames(const Snapshot& before) {
    std::string frames;
    if (before.step == 14)
        for (std::size_t i = 0; i < parameter_letters.size(); ++i)
            if (before.pending[i]) frames += set_frame(5, parameter_letters[i], before.values[i]);
    frames += Query(before.step);
    return frames;
}

void CheckTick(const Snapshot& before, const Snapshot& after,
               std::span<const unsigned char> reply) {
    const int step = before.step;
    // A whole version reply whose code does not count yet (not read the same twice in a row)
    // is asked again by the same step.
    const bool asked_again = step == 3 && after.step == 3 && accept_version_reply(reply);
    Check(asked_again || after.step == (step >= 19 ? 14 : step + 1),
          "the step did not advance by the table");

    // Parameters: a reply store at its own step only, where no operator's change waits. The
    // read-back (step 10) and a version's range (step 3) may move a slider into its range; only
    // a pending value follows it, at step 3, clamped as a move would be. Nothing is made
    // pending.
    const char letter = JudgedLetter(step);
    for (std::size_t i = 0; i < parameter_letters.size(); ++i) {
        std::int32_t expected = before.values[i];
        if (parameter_letters[i] == letter && !before.pending[i] &&
            accept_value_reply(reply, letter))
            expected = convert_field(reply, 4, 5);
        const bool moved = after.positions[i] != before.positions[i];
        Check(!moved || step == 3 || step == 10, "a slider moved outside steps 3 and 10");
        if (moved && step == 3 && before.pending[i])
            Check(after.values[i] == after.positions[i], "a pending value left its slider");
        else
            Check(after.values[i] == expected, "a parameter store changed");
        if (moved && step == 10)
            Check(after.positions[i] == after.ranges[i].clamp(after.values[i]),
                  "the read-back put a slider elsewhere than at its value");
        if (step == 14)
            Check(!after.pending[i], "a pending flag survived the write step");
        else
            Check(after.pending[i] == before.pending[i],
                  "a pending flag changed outside the write step");
    }

    // Live status: the poti at step 17, the status at step 19, both only when whole.
    std::array<std::int32_t, 6> status = before.status;
    unsigned char state = before.run_state;
    if (step == 17 && accept_value_reply(reply, 't')) status[0] = convert_field(reply, 4, 5);
    if (step == 19 && accept_status_reply(reply)) {
        for (std::size_t f = 0; f < 5; ++f)
            status[f + 1] = convert_field(reply, 4 + 3 * f, 3);
        state = reply[19];
    }
    Check(after.status == status, "a status store changed without its accepted reply");
    Check(after.run_state == state, "the run state changed without an accepted status reply");
}

// Takes what the step's read takes from the queue, and gives the reply it judges among those
// bytes.
void TakeRead(int step, std::vector<unsigned char>& reply) {
    const bool reads = step != 1 && step != 16;
    const std::optional<ReplyLayout> layout = Layout(step);
    const std::string header = layout ? reply_header(*layout) : std::string();
    if (!reads || !layout) {
        if (reads) line.late.reset();
        if (reads) line.queued.clear();
        return;
    }
    std::optional<LateReply> late = line.late;
    if (late && !late->begun && late->header == header) late.reset();
    const std::size_t count = std::min(
        line.queued.size(), (late ? late->missing : 0) + std::max<std::size_t>(20, layout->size));
    std::vector<unsigned char> taken(line.queued.begin(),
                                     line.queued.begin() + std::ptrdiff_t(count));
    line.queued.erase(line.queued.begin(), line.queued.begin() + std::ptrdiff_t(count));
    const std::size_t skip = late ? late_bytes(taken, *late) : 0;
    reply.assign(taken.begin() + std::ptrdiff_t(skip), taken.end());
    if (reply.empty())
        line.late = LateReply{header, layout->size, false};
    else if (reply_under_way(reply, *layout))
        line.late = LateReply{header, layout->size - reply.size(), true};
    else
        line.late.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[256] = {};
    Check(openpty(&line.far, &line.port_side, name, nullptr, nullptr) == 0, "openpty");
    MakeRaw(line.port_side);
    fcntl(line.far, F_SETFL, fcntl(line.far, F_GETFL) | O_NONBLOCK);
    fcntl(line.port_side, F_SETFL, fcntl(line.port_side, F_GETFL) | O_NONBLOCK);
    // Lives as long as the process, like the line.
    line.port = new TComPort;
    GeneratorModel model;
    PollCycle(model, *line.port).Connect(name);
    Check(line.port->Connected(), "Connect did not open the line");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Empty();
    GeneratorModel model;
    PollCycle cycle(model, *line.port);
    cycle.SetReplyWait([](auto) { return false; });
    line.late.reset();
    model.GoToStep(static_cast<std::int8_t>(data[0] % 20));
    std::size_t at = 1;
    std::size_t written = 0;
    // The port's input queue holds 4096 bytes; stay well inside it.
    while (at < size && written < 2048) {
        const int action = data[at] >> 5;
        const std::size_t length = std::min<std::size_t>(data[at] & 31, size - at - 1);
        ++at;
        if (action == 5) {
            // Read starts from an empty line: what waited is taken out.
            cycle.RestartReadPass();
            line.queued.clear();
            line.late.reset();
        }
        if (action == 6 && at + 3 <= size) {
            const char letter = parameter_letters[data[at] % parameter_letters.size()];
            const auto position = static_cast<std::int16_t>(data[at + 1] | data[at + 2] << 8);
            model.Move(letter, position);
            at += 3;
        }
        const std::size_t n = std::min(length, size - at);
        Send(data + at, n);
        at += n;
        written += n;
        WaitQueued();

        const Snapshot before = Take(model);
        std::vector<unsigned char> reply;
        TakeRead(before.step, reply);

        cycle.Tick();

        reply.resize(std::max<std::size_t>(reply.size(), 21), 0);
        const Snapshot after = Take(model);
        CheckTick(before, after, reply);
        // A version asked again goes out again in place of the next step's query.
        const std::string expected = before.step == 3 && after.step == 3
                                         ? std::string(query_version)
                                         : ExpectedFrames(before);
        Check(Sent(expected.size()) == expected, "the line did not carry the step's frames");
        Check(std::size_t(Queued()) == line.queued.size(), "the step read other than its share");
    }
    return 0;
}
