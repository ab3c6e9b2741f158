#include "poll/poll_cycle.h"

#include <array>
#include <exception>
#include <span>

#include "link/line_trace.h"
#include "link/send.h"
#include "platform/serial/com_port.h"
#include "poll/status_reply.h"

namespace {

using ReplyBuffer = std::array<unsigned char, reply_buffer_size>;

}  // namespace

void judge_reply(GeneratorModel& model, const PollStep& step, std::span<const unsigned char> reply) {
    switch (step.judge) {
        case Judge::none:
            break;
        case Judge::value:
            if (accept_reply(reply, step.letter))
                model.AcceptParameter(step.letter, convert_field(reply, 4, 5));
            break;
        case Judge::version:
            if (accept_version_reply(reply))
                model.AcceptVersion(version_code(reply), match_version_row(reply));
            else
                model.RejectVersion();
            break;
        case Judge::poti:
            if (accept_reply(reply, 't')) model.AcceptPoti(convert_field(reply, 4, 5));
            break;
        case Judge::status:
            if (const auto reading = status_reading(reply))
                model.AcceptStatus(*reading);
            else
                model.MissStatus();
            break;
    }
}

namespace {

// One read of at most 20 bytes, never waiting; what came goes to the line trace. The first
// failure of an episode is told to the model before it leaves the tick.
void ReadReply(GeneratorModel& model, TComPort& port, ReplyBuffer& reply) {
    int n = 0;
    try {
        n = port.Read(reply.data(), reply_read_size);
    } catch (const EComPort& failure) {
        model.LoseLine(failure.Message());
        throw;
    }
    model.ReadSucceeded();
    if (n > 0)
        trace_received({reinterpret_cast<const char*>(reply.data()), static_cast<std::size_t>(n)},
                       model.poll_step);
}

}  // namespace

void PollCycle::Tick() {
    if (!port_.Connected()) return;
    model_.SeePortOpen();
    Step();
    model_.poll_step = next_poll_step(model_.poll_step);
}

void PollCycle::Step() {
    const PollStep& step = poll_steps[static_cast<std::size_t>(model_.poll_step)];
    ReplyBuffer reply{};
    if (step.write_step) WriteStep();
    if (step.read) ReadReply(model_, port_, reply);
    judge_reply(model_, step, reply);
    if (step.read_back) model_.FinishReadPass();
    if (!step.query.empty()) send_string(std::string(step.query));
}

void PollCycle::WriteStep() {
    for (char letter : parameter_letters) {
        if (!model_.pending(letter)) continue;
        send_data(5, letter, model_.value(letter));
        model_.WroteParameter(letter);
    }
}

void PollCycle::RestartReadPass() {
    model_.StartReadPass();
}

void PollCycle::Connect(const std::string& name) {
    try {
        connect_port(port_, name);
    } catch (const std::exception& failure) {
        model_.FailConnect(name, failure.what());
        return;
    }
    model_.ConnectTo(name);
}

void PollCycle::Press(Action action) {
    try {
        ::send_string(port_, action_frame(action), model_.poll_step);
    } catch (const std::exception& failure) {
        model_.FailAction(action, failure.what());
        return;
    }
    model_.SentAction(action);
}

void PollCycle::SliderMoved(char letter, std::int32_t position) {
    model_.MoveParameter(letter, position);
}

bool PollCycle::send_string(const std::string& frame) {
    try {
        ::send_string(port_, frame, model_.poll_step);
    } catch (const std::exception& failure) {
        model_.FailWrite(frame, failure.what());
        return false;
    }
    return true;
}

bool PollCycle::send_data(std::int8_t address, char letter, std::int32_t value) {
    return send_string(set_frame(address, letter, value));
}
