#include "poll/poll_cycle.h"

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "link/line_trace.h"
#include "link/send.h"
#include "platform/core/exception.h"
#include "platform/serial/com_port.h"
#include "platform/serial/device_path.h"
#include "poll/frame_names.h"
#include "poll/status_reply.h"

namespace {

using ReplyBuffer = std::array<unsigned char, reply_buffer_size>;

ReplyLayout ExpectedReply(const PollStep& step) {
    switch (step.judge) {
        case Judge::version:
            return version_reply_layout;
        case Judge::poti:
            return value_reply_layout('t');
        case Judge::status:
            return status_reply_layout;
        case Judge::none:
        case Judge::value:
            break;
    }
    return value_reply_layout(step.letter);
}

// "Power setting was not sent: Cannot write to ...".
Message NotSent(const Message& frame, const Message& why) {
    return Message(QT_TRANSLATE_NOOP("Errors", "%1 was not sent: %2"), {frame, why}).In("Errors");
}

}  // namespace

bool judge_reply(GeneratorModel& model, const PollStep& step,
                 std::span<const unsigned char> reply) {
    switch (step.judge) {
        case Judge::none:
            break;
        case Judge::value:
            if (accept_value_reply(reply, step.letter))
                model.AcceptParameter(step.letter, convert_field(reply, value_reply_field));
            break;
        case Judge::version:
            if (accept_version_reply(reply)) {
                const std::string code = version_code(reply);
                switch (model.CountVersion(code)) {
                    case GeneratorModel::VersionCount::ask_again:
                        return true;
                    case GeneratorModel::VersionCount::counts:
                        model.AcceptVersion(code, match_version_row(reply));
                        break;
                    case GeneratorModel::VersionCount::unsure:
                        model.AcceptVersion(code, nullptr);
                        break;
                }
            } else {
                model.RejectVersion();
            }
            break;
        case Judge::poti:
            if (accept_value_reply(reply, 't'))
                model.AcceptPoti(convert_field(reply, value_reply_field));
            break;
        case Judge::status:
            if (const auto reading = status_reading(reply))
                model.AcceptStatus(*reading);
            else
                model.MissStatus();
            break;
    }
    return false;
}

// One read of the port; what came goes to the line trace. A failure is reported only as the
// first of its episode.
template <class Read>
void PollCycle::TracedRead(Read read) {
    std::string_view bytes;
    try {
        bytes = read();
    } catch (const EComPort& failure) {
        if (model_.LoseLine(failure.Shown())) throw;
        throw EAbort(failure.Message());
    }
    if (trace_) trace_->Received(bytes, model_.step());
}

// Takes everything waiting, so that a burst of noise is gone in one tick instead of blinding
// the cycle for seconds, 20 bytes a tick.
void PollCycle::Drain() {
    std::string drained;
    TracedRead([&]() -> std::string_view { return drained = reader_.Drain(port_); });
}

// The reply is judged whole or not at all: one that straddles the read is completed first,
// and what came late of the one before is not part of it.
void PollCycle::ReadReply(const PollStep& step, std::span<unsigned char> reply) {
    ReplyReader::Taken taken;
    TracedRead([&]() -> std::string_view {
        taken = reader_.Read(port_, ExpectedReply(step));
        return taken.bytes;
    });
    if (taken.echo) model_.SeeEcho();
    if (taken.came_late) model_.SeeLateReply();
    const std::string_view own = std::string_view(taken.bytes).substr(taken.late);
    std::copy_n(own.begin(), std::min(own.size(), reply.size()), reply.begin());
}

void PollCycle::Tick() {
    if (!port_.Connected()) return;
    model_.SeePortOpen();
    if (Step()) model_.AdvanceStep();
}

// While the line is lost no set frame goes out: what was pending is dropped when it returns.
// The line's return is a new start: the read pass runs again before anything else. A version
// code that does not count yet is asked again by the same step.
bool PollCycle::Step() {
    const PollStep& step = poll_steps[static_cast<std::size_t>(model_.step())];
    ReplyBuffer reply{};
    if (step.write_step && !model_.line_is_lost()) WriteStep();
    if (step.read) {
        if (step.judge == Judge::none)
            Drain();
        else
            ReadReply(step, reply);
        if (model_.ReadSucceeded()) {
            RestartReadPass();
            return false;
        }
    }
    if (judge_reply(model_, step, reply)) {
        SendCycleFrame(query_frame({'S', query_version}));
        return false;
    }
    if (step.read_back) model_.FinishReadPass();
    if (!step.query.bytes.empty()) SendCycleFrame(query_frame(step.query));
    return true;
}

// A frame that failed keeps its flag until the line is back, which drops it.
void PollCycle::WriteStep() {
    for (char letter : parameter_letters) {
        if (!model_.pending(letter)) continue;
        send_data(5, letter, model_.value(letter));
        model_.WroteParameter(letter);
    }
}

void PollCycle::RestartReadPass() {
    if (port_.Connected()) Drain();
    model_.StartReadPass();
}

void PollCycle::Connect(const std::string& name) {
    const bool was_open = port_.Connected();
    try {
        connect_port(port_, name);
    } catch (const std::exception& failure) {
        model_.FailConnect(name, MessageOf(failure));
        return;
    }
    const bool another_line = !was_open || name != port_name_;
    model_.ConnectTo(name, another_line);
    if (!another_line) return;
    port_name_ = name;
    if (trace_) trace_->RefuseTarget(DevicePath(name));
    RestartReadPass();
}

// A press that did not reach the line always says so, also in the middle of a failure
// episode whose other failures stay silent.
void PollCycle::Press(Action action) {
    if (!port_.Connected()) {
        const Message reason =
            Message(QT_TRANSLATE_NOOP("Errors",
                                      "the port is not open; choose a port and press Connect"))
                .In("Errors");
        model_.FailAction(action, reason);
        throw Exception(NotSent(action_title(action), reason));
    }
    try {
        Write(action_frame(action), [action] { return action_title(action); });
    } catch (const Exception& failure) {
        model_.FailAction(action, MessageOf(failure));
        throw Exception(MessageOf(failure));
    }
    model_.SentAction(action);
}

void PollCycle::Write(std::string_view bytes, const std::function<Message()>& name) {
    try {
        send_to_line(port_, bytes, model_.step(), trace_);
        reader_.Sent(bytes);
    } catch (const std::exception& failure) {
        // Named only when it failed: the cycle writes a frame every few ticks.
        const Message message = NotSent(name(), MessageOf(failure));
        // One box for a lasting fault, not one for every tick.
        if (model_.LoseLine(message, GeneratorModel::LineUse::write)) throw Exception(message);
        throw EAbort(message);
    }
    model_.WriteSucceeded();
}

void PollCycle::SendCycleFrame(const Frame& frame) {
    try {
        Write(frame.bytes, [&frame] { return frame_name(frame); });
    } catch (const Exception& failure) {
        model_.FailWrite(frame, MessageOf(failure));
        throw;
    }
}

void PollCycle::send_data(std::int8_t address, char letter, std::int32_t value) {
    SendCycleFrame(setting_frame(address, letter, value));
}
