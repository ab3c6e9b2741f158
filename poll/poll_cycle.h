#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "link/frames.h"
#include "link/reply_read.h"
#include "poll/generator_model.h"
#include "poll/poll_steps.h"

class LineTrace;
class TComPort;

// What a step's read changes in the model: a value, version, poti or status reply judged by
// the acceptance rule and its fields converted. Positions past the end of the span count as
// zero bytes, as in the zeroed reply buffer. True when the version code is to be asked again.
bool judge_reply(GeneratorModel& model, const PollStep& step, std::span<const unsigned char> reply);

// The poll cycle's logic over the model and the port: one step of the step table per tick,
// what each step sends, and what its reply changes in the model. It draws nothing; the
// window shows the model's changes.
class PollCycle {
  public:
    // The trace, if any, takes every frame written and every read that returned bytes.
    PollCycle(GeneratorModel& model, TComPort& port, LineTrace* trace = nullptr)
        : model_(model), port_(port), trace_(trace) {}

    // The 50 ms tick: nothing while the port is not open, else one step and on to the next.
    // A failed read or write leaves by an exception before the step counter moves, so the
    // same step runs again at the next tick: an EComPort or Exception for the first failure
    // of the line's episode, an EAbort, which no box shows, for the ones after it.
    void Tick();
    // Read: the read pass starts over at the next tick, from an empty input queue.
    void RestartReadPass();
    // Connect: the port box's text becomes the port name and the port opens. A port that
    // cannot be opened is told to the model with the reason; the operator may press Connect
    // again. A port that opens where none was open, or under another name, is taken to be
    // another generator: its read pass starts from an empty input queue.
    void Connect(const std::string& name);
    // Write, Start or Stop: the action frame goes out at once, whatever the step. Throws an
    // Exception, which is always shown, when the port is not open or the write failed.
    void Press(Action action);
    // A frame of the cycle to the line. A failed write is told to the model and throws: an
    // Exception for the first failure of the line's episode, an EAbort, which no box shows,
    // for each further one until the episode ends (GeneratorModel::LoseLine).
    void SendCycleFrame(const Frame& frame);
    // One set frame.
    void send_data(std::int8_t address, char letter, std::int32_t value);

    // How a read waits for the rest of a reply under way (link/reply_read.h).
    void SetReplyWait(ReplyWait wait) { reader_.SetWait(std::move(wait)); }

  private:
    // False when the step is to run again, or the read pass was started over.
    bool Step();
    template <class Read>
    void TracedRead(Read read);
    void Drain();
    void ReadReply(const PollStep& step, std::span<unsigned char> reply);
    void WriteStep();
    // A frame's bytes to the line; a failure names it in the operator's words.
    void Write(std::string_view bytes, const std::function<Message()>& name);

    GeneratorModel& model_;
    TComPort& port_;
    LineTrace* trace_;
    ReplyReader reader_;
    std::string port_name_;  // the name the port was last opened under
};
