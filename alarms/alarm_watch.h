#pragma once
// What raises and ends the alarms: the model's news, the record's runs and the state of its
// files, and the time that passes. Pure: no window and no port; the clock is given in, and
// the record's state is handed over by whoever holds the record.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "alarms/alarm_book.h"
#include "poll/generator_model.h"
#include "record/process_observer.h"

// The record's files as the alarms judge them.
struct RecordState {
    bool recording = false;
    // The file takes nothing any more and rows are being dropped.
    bool stuck = false;
    std::uint64_t dropped = 0;
    // Why the last recording could not start or stopped; empty when none did.
    Message problem;
    // When the last recording started or failed to: a failure of a later Start is a new one,
    // even for the same reason.
    Stamp since;
};

// The `alarm` event of a transition, as the events record keeps it.
ProcessEvent alarm_event(const AlarmTransition& transition);

class AlarmWatch : public ModelObserver, public ProcessSink {
  public:
    // Status replies that stay away this long while a line is connected raise no_reply.
    static constexpr std::chrono::seconds kNoReply{2};

    using Clock = std::function<Stamp()>;
    // Each transition is handed to note as it happens (to the events record).
    AlarmWatch(Clock clock, std::function<void(const AlarmTransition&)> note);

    const AlarmBook& Book() const { return book_; }
    void Acknowledge(int id);
    void AcknowledgeAll();

    // What only time shows: a line that has stopped answering.
    void Check();
    // The record's files as they stand now.
    void See(const RecordState& record);

    // The model's news.
    void Connected(const std::string& port) override;
    void PortClosed() override;
    void StatusAccepted(const StatusReading& reading) override;
    void ConnectionLost(const Message& reason) override;
    void ConnectionBack() override;

    // The record's: a run's verdict reject. Heard as the verdict's event, so that the
    // record keeps the verdict before the alarm it raises.
    void OnEvent(const ProcessEvent& event) override;

  private:
    void Raise(AlarmCondition condition, Message message, Message value = {}, Message limit = {});
    void Clear(AlarmCondition condition);
    // A fact with no lasting condition (a run rejected, a recording that stopped on a
    // problem): raised and over at once, so it stands until acknowledged.
    void Happened(AlarmCondition condition, Message message, Message value = {});
    void Note(const std::vector<AlarmTransition>& transitions);

    Clock clock_;
    std::function<void(const AlarmTransition&)> note_;
    AlarmBook book_;
    std::string port_;
    // Since when the line is connected or last answered a status query; none while no line
    // is connected or the line is lost.
    std::optional<Stamp> answered_;
    bool line_lost_ = false;
    Message last_problem_;
    Stamp last_since_;
};
