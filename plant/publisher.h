#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "plant/broker_state.h"
#include "plant/outbox.h"
#include "poll/generator_model.h"
#include "record/process_observer.h"

// What the model tells, as messages under base_topic (prefix/name): the status (retained,
// QoS 1), each reading (QoS 0, numbered), the parameters in force (retained, QoS 1), the
// events and the runs (QoS 1). Readings, events and runs are the record's own: the record's
// process observer makes them from the model's news, stamped once for both, and the record's
// lines give their fields. Runs on the window's thread; it hands each message over and never
// waits.
class Publisher : public ModelObserver, private ProcessSink {
  public:
    using Send = std::function<void(OutMessage)>;
    // A line that has given no status reply for this long is "no_reply".
    static constexpr std::chrono::seconds kNoReply{2};

    Publisher(GeneratorModel& model, ProcessObserver& process, std::string base_topic, Send send,
              ProcessObserver::Clock clock = &Stamp::Now);
    ~Publisher() override;
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    // The status online as it stands now.
    OutMessage Status() const;
    // The status the broker publishes when the panel goes without a word: nothing is known.
    OutMessage Will() const;
    // The last word of a panel that ends.
    OutMessage Offline() const;
    // After each connect: the status and the parameters again, since the will may have taken
    // the status's place, with what was dropped while the broker was away.
    void Republish(const BrokerState& state);

    void Connected(const std::string& port) override;
    void ConnectFailed(const std::string& port, const Message& reason) override;
    void ParameterAccepted(char letter, std::int32_t value) override;
    void ParameterWritten(char letter, std::optional<std::int32_t> before,
                          std::int32_t value) override;
    void VersionAccepted(const std::string& code, const VersionRow* row) override;
    void VersionRejected() override;
    void StatusAccepted(const StatusReading& reading) override;
    void StatusMissed() override;
    void ConnectionLost(const Message& reason) override;
    void ConnectionBack() override;

  private:
    void OnSample(const Sample& sample) override;
    void OnEvent(const ProcessEvent& event) override;
    void OnRun(const RunSummary& run) override;
    void AlarmChanged(const ProcessEvent& event, const std::string& payload);

    std::string Topic(const char* leaf) const { return base_ + "/" + leaf; }
    std::string StatusPayload(const char* panel, const char* line, bool stamped) const;
    // Publishes the status or the parameters when they differ from the last sent.
    void StatusMayHaveChanged();
    void ParametersMayHaveChanged();
    void SendParameters();

    GeneratorModel& model_;
    std::string base_;
    Send send_;
    ProcessObserver& process_;
    ProcessObserver::Clock clock_;
    Stamp began_;

    std::optional<std::string> port_;
    // The line's word: closed, ok, no_reply, lost.
    const char* line_ = "closed";
    // The last status reply, or the moment the line opened or came back.
    std::chrono::steady_clock::time_point replied_{};
    std::string status_sent_;
    std::array<std::optional<std::int32_t>, 8> parameters_sent_{};
    bool parameters_known_ = false;
    std::uint64_t readings_ = 0;
    std::uint64_t dropped_readings_ = 0, dropped_others_ = 0;
    // The last change of each alarm not yet normal, by its condition.
    std::map<std::string, std::string> active_alarms_;
};
