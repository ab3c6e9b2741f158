#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <optional>
#include <string>

#include "poll/generator_model.h"
#include "poll/ordered_events.h"
#include "record/process.h"
#include "sets/run_limits.h"

// Takes what the process observer makes of the model's news: the trend's history and the
// record files. Called on the window's thread, inside the tick that got the news, so every
// member does a small fixed amount of work. What a sink causes while it is told reaches the
// sinks after the news under way, as the model's own events do.
class ProcessSink {
  public:
    virtual ~ProcessSink() = default;
    virtual void OnSample(const Sample& /*sample*/) {}
    // A status step whose reply was not accepted: the indicator shows "no connection".
    virtual void OnStatusMissed(const Stamp& /*at*/) {}
    virtual void OnEvent(const ProcessEvent& /*event*/) {}
    // A run has begun, with its first status reply.
    virtual void OnRunBegun(const RunSummary& /*run*/) {}
    // A run has ended, with its verdict.
    virtual void OnRun(const RunSummary& /*run*/) {}
};

// Watches the model and turns its news into samples, events and runs for its sinks. A sample
// takes from the model the last poti reading, the parameters in force and whether the
// generator has an AC current; the observer keeps what the model does not: the output
// voltage's side of its red threshold, the open run and, while the model's failure episode
// lasts, the frames failing to go out.
class ProcessObserver : public ModelObserver {
  public:
    using Clock = std::function<Stamp()>;
    explicit ProcessObserver(const GeneratorModel& model, Clock clock = &Stamp::Now);

    // Sinks are told in the order they were added; the observer does not own them.
    void AddSink(ProcessSink* sink);
    void RemoveSink(ProcessSink* sink);
    // An event of the panel's own (an alarm's change) told to the sinks in the same order as
    // the model's news.
    void Note(const ProcessEvent& event);

    // An event of the panel's own beside the model's (the broker's connection), told to the
    // sinks as the model's are; its detail kept in English and shown translated.
    void Note(EventKind kind, std::string word, std::string subject, const Message& detail);

    // The run under way, with its duration up to now.
    std::optional<RunSummary> OpenRun() const;
    // The process windows that every run ending from now on is judged by, and the reference
    // whose band each status reply of a run is compared with.
    void SetLimits(const RunLimits& limits, const std::optional<ReferenceRun>& reference) {
        limits_ = limits;
        runs_.SetReference(reference);
    }

    void Connected(const std::string& port) override;
    void ConnectFailed(const std::string& port, const Message& reason) override;
    void ReadPassStarted() override;
    void ParameterWritten(char letter, std::optional<std::int32_t> before,
                          std::int32_t value) override;
    void VersionAccepted(const std::string& code, const VersionRow* row) override;
    void VersionRejected() override;
    void StatusAccepted(const StatusReading& reading) override;
    void StatusMissed() override;
    void RunStateChanged(unsigned char before, unsigned char now) override;
    void ConnectionLost(const Message& reason) override;
    void ConnectionBack() override;
    void ChangesDropped(const std::string& port,
                        const std::vector<DroppedChange>& changes) override;
    void ActionSent(Action action) override;
    void ActionFailed(Action action, const Message& reason) override;
    void WriteFailed(const Frame& frame, const Message& reason) override;
    void LineEchoes() override;

  private:
    void Tell(EventKind kind, std::string word, std::string subject = {}, std::string before = {},
              std::string after = {}, std::string detail = {}, const Message& said = {});
    // An event whose detail is the panel's own message: kept in English, shown translated.
    void TellWhy(EventKind kind, std::string word, std::string subject, const Message& why);
    // Judges the run that ended, hands it over and tells its verdict.
    void TellRun(const std::optional<RunSummary>& run);
    // Ends the failure episodes of the frames that could not be sent: one event each with how
    // often it failed and for how long.
    void EndSendFailures();

    // A kind of frame failing to go out: the first failure is told, the rest counted.
    struct SendFailures {
        int count = 0;
        Stamp since;
    };

    const GeneratorModel& model_;
    Clock clock_;
    OrderedEvents<ProcessSink> sinks_;
    std::optional<bool> ov_red_;
    RunTracker runs_;
    RunLimits limits_{};
    std::map<std::string, SendFailures> failing_;
};
