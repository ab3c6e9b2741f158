#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <QTimer>

#include "platform/window/page_control.h"
#include "poll/generator_model.h"
#include "record/process_observer.h"
#include "record/record_line.h"
#include "record/recorder.h"
#include "record/trend_history.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TrendView;

// The page "Trend": the strips of the last minutes with a choice of span and a pause, the
// Record switch with the file it writes to, and the latest events and runs. It observes the
// model through its process observer and never touches the port. News from the model costs
// a few stores; the strips repaint at most once a second, only while the page is shown and
// only when the picture would change. Its controls are made when it is first shown.
class TrendPage : public TWinControl, private ProcessSink {
  public:
    // Fills the sheet. The clock stamps what the model tells; tests give their own.
    // The model is the one the page watches (see Watch); a sample takes its parameters in
    // force from it.
    TrendPage(TTabSheet* sheet, const GeneratorModel& model,
              ProcessObserver::Clock clock = &Stamp::Now);
    ~TrendPage() override;

    // Observes the model from now on, until Unwatch or the page goes. A model that goes first
    // must be let go by Unwatch before.
    void Watch(GeneratorModel& model);
    void Unwatch();
    // What the model tells the page.
    ModelObserver& Observer() { return process_; }

    // Records to path, as the Record switch does once a file is chosen. False when the files
    // cannot be opened: the page shows why, standard error has said it.
    bool StartRecording(const std::string& path);
    void StopRecording();
    bool Recording() const { return recorder_.recording(); }

    // Asks for the file to record to, offering a name; nullopt when the operator cancels.
    using FileChooser = std::function<std::optional<std::string>(const std::string& suggestion)>;
    void SetFileChooser(FileChooser chooser) { choose_file_ = std::move(chooser); }

    const TrendHistory& History() const { return history_; }

    bool TabStop() const override { return false; }
    void CollectTabChain(std::vector<QWidget*>& chain) const override;

  private:
    void OnSample(const Sample& sample) override;
    void OnStatusMissed(const Stamp& at) override;
    void OnEvent(const ProcessEvent& event) override;
    void OnRun(const RunSummary& run) override;

    void Build();
    void RecordClicked();
    void PauseClicked();
    void ShowRecordState();
    // Marks the page's tab while a problem with the record waits to be seen.
    void ShowProblemMark();
    // Repaints if the page is shown and the pace allows.
    void RequestRefresh();
    void Refresh();
    // The newest events on top, faults in red.
    void RefreshEvents();
    void RefreshRuns();
    void Shown(bool shown);

    TTabSheet* sheet_;
    ProcessObserver::Clock clock_;
    ProcessObserver process_;
    TrendHistory history_;
    Recorder recorder_;
    GeneratorModel* model_ = nullptr;
    FileChooser choose_file_;

    QWidget* root_ = nullptr;
    TrendView* view_ = nullptr;
    std::vector<QToolButton*> spans_;
    QToolButton* pause_ = nullptr;
    QToolButton* record_ = nullptr;
    RecordLine* record_state_ = nullptr;
    QTabWidget* details_ = nullptr;
    QListWidget* events_ = nullptr;
    QTreeWidget* runs_ = nullptr;

    QTimer refresh_;
    std::chrono::steady_clock::time_point last_refresh_{};
    std::uint64_t events_shown_ = 0, runs_shown_ = 0;
    bool problem_unseen_ = false;
};

// Adds the page "Trend" after the pages there are, made by the page control's owner (the
// form), observing the model (see Watch). With a record path the page starts recording to it
// at once.
TrendPage* AddTrendPage(TPageControl& pages, GeneratorModel& model,
                        const std::optional<std::string>& record_path = std::nullopt);
