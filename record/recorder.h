#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/process_observer.h"
#include "record/record_file.h"

// The Record switch's state behind the window: at most one recording at a time, started and
// stopped on the window's thread, its writer's news taken in by Poll. A stopped recording's
// writer finishes its rows in the background, so stopping never waits for the disk.
class Recorder : public ProcessSink {
  public:
    // wake is called on any thread when Poll has news to take in.
    explicit Recorder(std::function<void()> wake, RecordFiles::Options options = {});
    // Gives every writer the end wait of the options, all together, to finish its rows; one
    // that has not finished by then is left behind with what it did not write reported.
    ~Recorder() override;

    // Starts recording to path, ending any recording under way. A run going on is marked at
    // once in the events file (run_begun); its row comes when it ends. False when the files cannot
    // be opened; problem() then says which file and why, as standard error did.
    bool Start(const std::string& path, const Stamp& now,
               const std::optional<RunSummary>& open_run = std::nullopt);
    // Ends the recording under way, with the run still going on written as it stands
    // (still_on, incomplete).
    void Stop(const Stamp& now, const std::optional<RunSummary>& open_run);

    // Takes in the writers' news: a recording whose writer stopped on a problem ends, and
    // writers that have finished go. True when what the accessors show has changed.
    bool Poll();

    bool recording() const { return files_ != nullptr; }
    // When the recording under way, or the last one, started.
    const Stamp& since() const { return since_; }
    // The file of the recording under way, or of the last one asked for.
    const std::string& path() const { return path_; }
    // Why the last recording could not start or stopped; empty when none did.
    const Message& problem() const { return problem_; }
    // Rows the recording under way, or the last one, had to drop.
    std::uint64_t dropped() const { return dropped_; }
    // The recording's file has taken nothing for a while and its rows are being dropped.
    bool stuck() const { return stuck_; }

    void OnSample(const Sample& sample) override;
    void OnEvent(const ProcessEvent& event) override;
    void OnRun(const RunSummary& run) override;

  private:
    // Writers that have finished (and so let go of their files) are of no more use.
    void DropFinished();

    std::function<void()> wake_;
    RecordFiles::Options options_;
    std::unique_ptr<RecordFiles> files_;
    std::vector<std::unique_ptr<RecordFiles>> finishing_;
    std::string path_;
    Message problem_;
    Stamp since_;
    std::uint64_t dropped_ = 0;
    bool stuck_ = false;
};
