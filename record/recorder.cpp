#include "record/recorder.h"

#include <utility>

Recorder::Recorder(std::function<void()> wake, RecordFiles::Options options)
    : wake_(std::move(wake)), options_(options) {}

Recorder::~Recorder() = default;

bool Recorder::Start(const std::string& path, const Stamp& now) {
    Stop(now, std::nullopt);
    path_ = path;
    problem_.clear();
    dropped_ = 0;
    files_ = RecordFiles::Open(path, now, wake_, problem_, options_);
    return files_ != nullptr;
}

void Recorder::Stop(const Stamp& now, const std::optional<RunSummary>& open_run) {
    if (!files_) return;
    if (open_run) files_->Add(*open_run);
    files_->Close(now);
    finishing_.push_back(std::move(files_));
}

bool Recorder::Poll() {
    bool changed = false;
    if (files_) {
        const RecordFiles::Status status = files_->status();
        changed = status.dropped != dropped_;
        dropped_ = status.dropped;
        if (status.finished) {
            problem_ = status.problem;
            finishing_.push_back(std::move(files_));
            changed = true;
        }
    }
    std::erase_if(finishing_, [](const auto& files) { return files->status().finished; });
    return changed;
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
