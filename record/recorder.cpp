/*
 * Runs one recording at a time and lets earlier ones finish in the background. The current writer
 * sits in files_, to which the sink methods forward samples, events and runs; without one they
 * drop them. Stop, or Poll on finding the writer ended, moves it to finishing_, and DropFinished
 * destroys it once it reports itself finished.
 */
#include "record/recorder.h"

#include <algorithm>
#include <utility>

#include "record/record_rows.h"

Recorder::Recorder(std::function<void()> wake, RecordFiles::Options options)
    : wake_(std::move(wake)), options_(options) {}

Recorder::~Recorder() {
    // One deadline is shared by all writers, so several slow ones together are waited for about
    // one end_wait, not one each.
    const auto deadline = std::chrono::steady_clock::now() + options_.end_wait;
    if (files_) files_->End(deadline);
    for (const auto& files : finishing_)
        files->End(deadline);
}

bool Recorder::Start(const std::string& path, const Stamp& now,
                     const std::optional<RunSummary>& open_run) {
    Stop(now, std::nullopt);
    // A writer still finishing the same files holds their lock: it is given its time first.
    const auto deadline = std::chrono::steady_clock::now() + options_.end_wait;
    for (const auto& files : finishing_)
        if (std::ranges::find_first_of(files->paths(), record_paths(path)) != files->paths().end())
            files->WaitFinished(deadline);
    DropFinished();
    path_ = path;
    since_ = now;
    // Cleared before Open, which fills problem_ when it fails; clearing it afterwards would lose
    // the reason.
    problem_ = {};
    dropped_ = 0;
    stuck_ = false;
    files_ = RecordFiles::Open(path, now, wake_, problem_, options_);
    if (files_ && open_run) files_->Add(run_begun_event(now, *open_run));
    return files_ != nullptr;
}

void Recorder::Stop(const Stamp& now, const std::optional<RunSummary>& open_run) {
    if (!files_) return;
    // The run's row has to be queued before Close, which queues the record's last event and asks
    // the writer to end.
    if (open_run) files_->Add(*open_run);
    files_->Close(now);
    finishing_.push_back(std::move(files_));
}

bool Recorder::Poll() {
    bool changed = false;
    if (files_) {
        const RecordFiles::WriterState status = files_->status();
        changed = status.dropped != dropped_ || status.stuck != stuck_;
        dropped_ = status.dropped;
        stuck_ = status.stuck;
        if (status.finished) {
            // Fetched before files_ is moved away, since the accessors read only the recorder's
            // own copy; DropFinished below then destroys this writer in the same call.
            problem_ = status.problem;
            finishing_.push_back(std::move(files_));
            changed = true;
        }
    }
    DropFinished();
    return changed;
}

void Recorder::DropFinished() {
    std::erase_if(finishing_, [](const auto& files) { return files->status().finished; });
}

void Recorder::OnSample(const Sample& sample) {
    if (files_) files_->Add(sample);
}

void Recorder::OnEvent(const ProcessEvent& event) {
    if (files_) files_->Add(event);
}

void Recorder::OnRun(const RunSummary& run) {
    if (files_) files_->Add(run);
}
