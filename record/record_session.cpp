#include "record/record_session.h"

#include <utility>

RecordSession::RecordSession(GeneratorModel& model, ProcessObserver::Clock clock)
    : model_(model), clock_(std::move(clock)), process_(model, clock_), recorder_([this] {
          // On the writer's thread: the news is taken in on the window's.
          QMetaObject::invokeMethod(
              &context_,
              [this] {
                  // Poll changes the recorder's state without a lock, so it is queued to the
                  // thread of context_ and not run on the writer's.
                  if (recorder_.Poll()) Changed();
              },
              Qt::QueuedConnection);
      }) {
    process_.AddSink(&history_);
    process_.AddSink(&recorder_);
    // Added last, after the history and the recorder, so that a viewer told of news finds both up
    // to date.
    process_.AddSink(this);
    model_.Observe(&process_);
}

RecordSession::~RecordSession() {
    // The model lets go of the observer first, so no news comes in while the rest is taken down.
    model_.Forget(&process_);
    if (viewer_) viewer_->SessionGone();
    viewer_ = nullptr;
    recorder_.Stop(clock_(), process_.OpenRun());
}

bool RecordSession::Start(const std::string& path) {
    const bool started = recorder_.Start(path, clock_(), process_.OpenRun());
    // A failed start also changes the path and the problem shown, so the viewer is told either
    // way.
    Changed();
    return started;
}

void RecordSession::Stop() {
    recorder_.Stop(clock_(), process_.OpenRun());
    Changed();
}

void RecordSession::Changed() {
    if (viewer_) viewer_->RecordChanged();
}

void RecordSession::OnSample(const Sample&) {
    // A file that takes nothing cannot wake the session: its rows dropped show as they come.
    if (recorder_.Poll()) Changed();
}
