#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QSocketNotifier>

#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"

// The real window on the offscreen platform, its real 50 ms timer and event loop, and a
// pseudo-terminal whose far side plays the generator from a script: every frame the panel
// sends gets the answer of `respond` at once, so it waits in the port's input queue by the
// next tick. Each connected tick is recorded with the step it ran and the bytes that reached
// the far side because of it.
class PollLine : public ::testing::Test {
  protected:
    struct Tick {
        int step;          // poll_step when the tick began
        std::string sent;  // what the panel put on the line during the tick
    };

    void SetUp() override;
    void TearDown() override;

    // Types the pty's path into the port box and presses Connect.
    void Connect();
    // Runs the event loop until count connected ticks have been recorded; false on time-out.
    bool RunTicks(std::size_t count);
    // Runs the event loop until poll_step is step right after a tick; false on time-out.
    bool RunUntilStep(int step);
    // Takes in what reached the far side so far; after the last tick, waits a little for it.
    void Collect(int wait_ms = 0);

    // Everything the panel sent, in order.
    std::string AllSent() const;
    // The frames the far side received in the ticks from index first on.
    std::vector<std::string> FramesFrom(std::size_t first) const;

    // The generator's answers to query frames; a frame without an entry gets no answer.
    std::map<std::string, std::string> replies;
    // Replaces the table when a test needs answers that depend on what came before.
    std::function<std::string(const std::string& frame)> respond;

    PtyPair line;
    std::vector<Tick> ticks;

  private:
    void Receive(const std::string& bytes);

    std::unique_ptr<TickHook> hook_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string partial_;
};

// A generator of its own on a pseudo-terminal of its own, for a line that comes back or a
// switch to another port: it answers each frame from its table at once and keeps all it got.
class AnsweringGenerator {
  public:
    explicit AnsweringGenerator(std::map<std::string, std::string> replies);
    AnsweringGenerator(const AnsweringGenerator&) = delete;
    AnsweringGenerator& operator=(const AnsweringGenerator&) = delete;

    const std::string& path() const { return line_.path(); }
    // Everything the panel sent to it, in order.
    const std::string& got() const { return got_; }
    // The generator goes away: its side of the line hangs up.
    void Leave();

  private:
    PtyPair line_;
    std::map<std::string, std::string> replies_;
    QSocketNotifier notifier_;
    std::string got_, partial_;
};

// Answers with a parameter value in five characters, as the generator does.
std::string ValueReply(char letter, int value);
// The answers of a generator whose values are the sliders' start positions, so that the read
// pass moves no slider and marks nothing.
std::map<std::string, std::string> QuietGenerator();
// A generator whose every value, frequency Hz among them, differs from its slider's start, so
// that the read pass moves each slider it takes a value for.
std::map<std::string, std::string> TunedGenerator(int frequency);
