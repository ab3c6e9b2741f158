#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <QKeySequence>
#include <QTimer>

#include "platform/window/page_control.h"
#include "record/record_line.h"
#include "record/record_session.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class RunsList;
class TrendView;

// The page "Trend": the strips of the last minutes with a choice of span and a pause, the
// Record switch with the file it writes to, and the latest events and runs. It reads the
// process's history, which the session's process observer fills, and never touches the port.
// While it is shown, a timer repaints the strips and brings the lists up to date once a
// second. Its controls are made when it is first shown.
class TrendPage : public TWinControl, private RecordSession::Viewer {
  public:
    // The name of the page's sheet among the form's components.
    static constexpr const char* kSheetName = "Trend";

    // Fills the sheet with a view of the session, until one of them goes.
    TrendPage(TTabSheet* sheet, RecordSession& session);
    ~TrendPage() override;

    // Asks for the file to record to, offering a name; nullopt when the operator cancels.
    using FileChooser = std::function<std::optional<std::string>(const std::string& suggestion)>;
    void SetFileChooser(FileChooser chooser) { choose_file_ = std::move(chooser); }

    // A line of the panel's own beneath the record's state (the broker's); the page owns it.
    void AddStateLine(QWidget* line);
    // Asks the operator to confirm a question; false when he declines.
    using Confirmation = std::function<bool(const QString& question)>;
    void SetConfirmation(Confirmation confirm) { confirm_ = std::move(confirm); }
    // Told of a run's readings taken as the reference, once the operator confirmed.
    std::function<void(const std::vector<ReferencePoint>&)> OnReferenceTaken;

    bool TabStop() const override { return false; }
    void CollectTabChain(std::vector<QWidget*>& chain) const override;

    // The key that presses the Record switch, named in its tip.
    void SetRecordKey(const QKeySequence& key) { record_key_ = key; }
    // The Record switch pressed, by a click or by its key: stops a recording, or asks for a
    // file and starts one.
    void RecordClicked();

  private:
    void RecordChanged() override;
    void SessionGone() override;

    void Build();
    void PauseClicked();
    void TakeReferenceClicked();
    void ShowRecordState();
    // Marks the page's tab while a problem with the record waits to be seen.
    void ShowProblemMark();
    void Refresh();
    // The newest events on top, faults in red.
    void RefreshEvents();
    void RefreshRuns();
    void Shown(bool shown);

    TTabSheet* sheet_;
    RecordSession* session_;
    FileChooser choose_file_;
    QKeySequence record_key_;
    Confirmation confirm_;

    QWidget* root_ = nullptr;
    TrendView* view_ = nullptr;
    std::vector<QToolButton*> spans_;
    QToolButton* pause_ = nullptr;
    QToolButton* record_ = nullptr;
    RecordLine* record_state_ = nullptr;
    std::vector<QWidget*> state_lines_;
    QTabWidget* details_ = nullptr;
    QListWidget* events_ = nullptr;
    RunsList* runs_ = nullptr;

    QTimer refresh_;
    std::uint64_t events_shown_ = 0, runs_shown_ = 0;
    bool problem_unseen_ = false;
};

// Adds the page "Trend" after the pages there are, made by the page control's owner (the
// form), showing the session.
TrendPage* AddTrendPage(TPageControl& pages, RecordSession& session);
