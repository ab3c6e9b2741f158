#pragma once

#include <optional>
#include <string>

#include <QObject>

#include "poll/generator_model.h"
#include "record/process_observer.h"
#include "record/recorder.h"
#include "record/trend_history.h"

// The record of the process for the whole panel: the process observer watching the model, the
// trend's history in memory and the record files with their switch. The window owns it from
// start to end, whether or not the page "Trend" is ever shown; the page shows it and works its
// switch, and --record starts it. Everything but the writer's own thread runs on the window's.
class RecordSession : public ProcessSink {
  public:
    // What shows the session (the page "Trend"): told of the recording's changes, on the
    // window's thread; the history it reads on its own.
    class Viewer {
      public:
        virtual ~Viewer() = default;
        // What Files() shows may have changed.
        virtual void RecordChanged() {}
        // The session goes: the viewer must not reach it any more.
        virtual void SessionGone() {}
    };

    // Watches the model until the session goes; the model must outlive it. The clock stamps
    // what the model tells; tests give their own.
    explicit RecordSession(GeneratorModel& model, ProcessObserver::Clock clock = &Stamp::Now);
    // Stops a recording under way, its run going on written as it stands, and tells the
    // viewer it is gone.
    ~RecordSession() override;
    RecordSession(const RecordSession&) = delete;
    RecordSession& operator=(const RecordSession&) = delete;

    // Records to path, ending any recording under way. False when the files cannot be opened:
    // Files().problem() says why, standard error has said it.
    bool Start(const std::string& path);
    void Stop();
    bool Recording() const { return recorder_.recording(); }
    // The state of the recording: its file, a problem, rows dropped.
    const Recorder& Files() const { return recorder_; }

    // One viewer at a time; nullptr for none.
    void SetViewer(Viewer* viewer) { viewer_ = viewer; }

    // The process windows that runs ending from now on are judged by, and the reference run
    // the strips draw as a band while a run goes on.
    void SetLimits(const RunLimits& limits, const std::optional<ReferenceRun>& reference) {
        process_.SetLimits(limits, reference);
        history_.SetReference(reference);
    }
    // An event of the panel's own for the history and the record: mqtt_connected, mqtt_lost.
    void Note(EventKind kind, std::string word, std::string subject, const Message& detail) {
        process_.Note(kind, std::move(word), std::move(subject), detail);
    }

    // What else hears the process observer's runs and events (the alarms); not owned, and
    // removed before it goes.
    void AddSink(ProcessSink* sink) { process_.AddSink(sink); }
    void RemoveSink(ProcessSink* sink) { process_.RemoveSink(sink); }
    // Keeps an event of the panel's own (an alarm's change) with the model's.
    void Note(const ProcessEvent& event) { process_.Note(event); }

    const TrendHistory& History() const { return history_; }
    ModelObserver& Observer() { return process_; }
    // The samples, events and runs the record writes, for another sink beside it.
    ProcessObserver& Process() { return process_; }
    const ProcessObserver::Clock& Clock() const { return clock_; }

  private:
    void OnSample(const Sample& sample) override;
    void Changed();

    GeneratorModel& model_;
    ProcessObserver::Clock clock_;
    ProcessObserver process_;
    TrendHistory history_;
    // Takes the writer's wake-ups over to the window's thread.
    QObject context_;
    Recorder recorder_;
    Viewer* viewer_ = nullptr;
};
