/*
 * Shows a recording session on a tab and lets the operator steer it. Until the first show event
 * there is only an empty widget; that event builds the controls, and a null view_ marks the time
 * before it. Show and hide events then start and stop a timer, whose ticks repaint the strips and
 * add the events and runs that came since, found by comparing the history's counters with the
 * page's own. News of the recording comes separately, through the session's viewer calls, and
 * session_ turns null once the session is gone.
 */
#include "record/trend_page.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/path_text.h"
#include "platform/window/desktop.h"
#include "platform/window/form.h"
#include "platform/window/translated.h"
#include "poll/descriptions.h"
#include "record/record_line.h"
#include "record/record_rows.h"
#include "record/runs_list.h"
#include "record/trend_view.h"

namespace {

using namespace std::chrono;

// How often the page shows what has come in while it is in front.
constexpr milliseconds kRefresh(1000);
// Events and runs the lists keep.
constexpr int kListed = 200;

const QColor kRecording(176, 0, 0);
const QColor kProblem(220, 0, 0);
const QColor kQuiet(110, 110, 110);

// The page's own widget: tells when the operator brings it to the front or leaves it.
class PageWidget : public QWidget {
  public:
    explicit PageWidget(std::function<void(bool)> shown) : shown_(std::move(shown)) {}

  protected:
    void showEvent(QShowEvent*) override { shown_(true); }
    void hideEvent(QHideEvent*) override { shown_(false); }

  private:
    std::function<void(bool)> shown_;
};

// Works on a copy of the widget's palette, so its other colour roles stay as they were.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A red dot beside "Record" while a recording runs.
QIcon RecordingMark(int size) {
    // Twice the pixels at a device pixel ratio of 2 keeps the dot sharp on dense screens, while
    // the painter goes on counting in units of size. For size 20 the pixmap is 40 by 40 pixels and
    // the dot a circle 12 units wide, 4 from each edge.
    QPixmap dot(size * 2, size * 2);
    dot.setDevicePixelRatio(2);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kRecording);
    p.drawEllipse(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
    return QIcon(dot);
}

QToolButton* Switch(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setCheckable(true);
    // A tool button takes the focus by Tab alone unless told otherwise; this lets a click give it
    // too.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Of the latest items kept, the first that a list showing `shown` of the `seen` so far lacks.
std::size_t FirstUnshown(std::size_t kept, std::uint64_t seen, std::uint64_t shown) {
    // With 200 kept, 250 seen and 240 shown, the last 10 are new and the answer is 190. With 500
    // seen, 260 are new but only 200 are still kept: the minimum holds the answer at 0 instead of
    // letting the subtraction wrap round. With nothing new it is kept, and a loop starting there
    // does not run.
    return kept - std::min<std::size_t>(seen - shown, kept);
}

std::optional<std::string> AskForFile(QWidget* parent, const std::string& suggestion) {
    QFileDialog dialog(parent, QCoreApplication::translate("Trend", "Record to"), PathText(suggestion),
                       QCoreApplication::translate("Trend", "CSV files (*.csv);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The record is appended to: a file that is there already is no reason to ask again.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Added to a name typed without an extension.
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathBytes(dialog.selectedFiles().first());
}

}  // namespace

// The two default callbacks read root_ when they are called, not here, so it does not matter that
// root_ is still null while they are set up. Registering as the session's viewer comes after root_
// exists, and the closing ShowRecordState can only set the tab's mark, as there are no controls
// yet.
TrendPage::TrendPage(TTabSheet* sheet, RecordSession& session)
    : sheet_(sheet),
      session_(&session),
      choose_file_([this](const std::string& suggestion) { return AskForFile(root_, suggestion); }),
      confirm_([this](const QString& question) {
          return QMessageBox::question(root_, QCoreApplication::translate("Trend", "Reference run"),
                                       question) == QMessageBox::Yes;
      }) {
    SetTabOrder(0);
    root_ = new PageWidget([this](bool shown) { Shown(shown); });
    Attach(root_, sheet_);
    auto* fill = new QVBoxLayout(sheet_->ClientWidget());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(root_);
    refresh_.setInterval(kRefresh);
    // With root_ as the context object the connection ends when root_ is destroyed.
    QObject::connect(&refresh_, &QTimer::timeout, root_, [this] { Refresh(); });
    session.SetViewer(this);
    ShowRecordState();
}

TrendPage::~TrendPage() {
    // Unregisters, so that the session does not call a page that is gone. After SessionGone there
    // is nothing left to unregister from.
    if (session_) session_->SetViewer(nullptr);
}

void TrendPage::AddStateLine(QWidget* line) {
    line->setParent(root_);
    line->setFont(sized_font(root_->font(), 10));
    state_lines_.push_back(line);
    // Before the controls are made the line only waits, hidden, in state_lines_; Build puts it
    // into the layout.
    if (!view_) return line->hide();
    auto* column = static_cast<QVBoxLayout*>(root_->layout());
    // The line is already counted in state_lines_, so the first one goes to the place just after
    // record_state_, the second to the one after that: added lines keep the order of their adding.
    column->insertWidget(column->indexOf(record_state_) + int(state_lines_.size()), line);
    line->show();
}

void TrendPage::RecordChanged() {
    ShowRecordState();
}

void TrendPage::SessionGone() {
    // The page may outlive the session. The null pointer turns later refreshes and shows into
    // no-ops, and the timer has nothing left to show.
    session_ = nullptr;
    refresh_.stop();
}

// The page's controls are made when it is first shown: until then the history and the record
// go on without them, and a panel whose operator never looks at the trend pays nothing for
// them.
void TrendPage::Build() {
    // Becomes root_'s own layout, which AddStateLine later fetches and casts back to a
    // QVBoxLayout.
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    // A button group is exclusive by default: checking one span releases the others.
    auto* span_group = new QButtonGroup(root_);
    for (const auto& [text, name, span] :
         {std::tuple{QT_TRANSLATE_NOOP("Trend", "1 min"), "span1", minutes(1)},
          std::tuple{QT_TRANSLATE_NOOP("Trend", "10 min"), "span10", minutes(10)},
          std::tuple{QT_TRANSLATE_NOOP("Trend", "60 min"), "span60", minutes(60)}}) {
        const QString shown = QCoreApplication::translate("Trend", text);
        QToolButton* button = Switch(shown, name, root_);
        button->setToolTip(QCoreApplication::translate("TrendPage", "Show the last %1").arg(shown));
        span_group->addButton(button);
        // The span is copied into the lambda under its own name, since the click comes long after
        // the loop's variable is gone.
        QObject::connect(button, &QToolButton::clicked, root_,
                         [this, span = span] { view_->SetSpan(span); });
        controls->addWidget(button);
        spans_.push_back(button);
    }
    // Emits toggled but not clicked, so the lambda above, which needs view_, does not run while
    // view_ is still null.
    spans_.front()->setChecked(true);
    controls->addStretch();
    pause_ = Switch(QCoreApplication::translate("Trend", "Pause"), "pause", root_);
    pause_->setToolTip(QCoreApplication::translate("TrendPage", "Hold the picture; the readings go on being collected and recorded. "
                          "Pressed again, it shows now"));
    QObject::connect(pause_, &QToolButton::clicked, root_, [this] { PauseClicked(); });
    controls->addWidget(pause_);
    record_ = Switch(QCoreApplication::translate("Trend", "Record"), "record", root_);
    // The key is read here, once: the tip names the key only if SetRecordKey was called before the
    // page was first shown.
    record_->setToolTip(QCoreApplication::translate("TrendPage", "Record the readings, events and runs to files, or stop recording "
                           "(%1)")
                            .arg(record_key_.toString(QKeySequence::NativeText)));
    record_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(record_, &QToolButton::clicked, root_, [this] { RecordClicked(); });
    controls->addWidget(record_);
    column->addLayout(controls);

    record_state_ = new RecordLine;
    record_state_->setObjectName("recordState");
    record_state_->setFont(sized_font(root_->font(), 10));
    column->addWidget(record_state_);
    // Lines added before the first show, in the order they came.
    for (QWidget* line : state_lines_)
        column->addWidget(line);

    view_ = new TrendView(session_->History(), session_->Clock(), root_);
    view_->setObjectName("trend");
    view_->setAccessibleName(QCoreApplication::translate("TrendPage", "Trend"));
    column->addWidget(view_, 1);

    details_ = new QTabWidget(root_);
    details_->setDocumentMode(true);
    details_->setAccessibleName(QCoreApplication::translate("TrendPage", "Events and runs"));
    details_->setFixedHeight(112);
    events_ = new QListWidget;
    events_->setObjectName("events");
    events_->setAccessibleName(QCoreApplication::translate("TrendPage", "Events"));
    events_->setFont(sized_font(root_->font(), 10));
    events_->setUniformItemSizes(true);
    details_->addTab(events_, QCoreApplication::translate("Trend", "Events"));
    runs_ = new RunsList;
    runs_->setObjectName("runs");
    runs_->setAccessibleName(QCoreApplication::translate("TrendPage", "Runs"));
    runs_->setFont(sized_font(root_->font(), 10));
    QObject::connect(runs_->TakeReference(), &QAction::triggered, root_,
                     [this] { TakeReferenceClicked(); });
    details_->addTab(runs_, QCoreApplication::translate("Trend", "Runs"));
    column->addWidget(details_);
    // Made while the page is being shown, they are shown and laid out with it; made after the
    // window's tab order was set, they take their place in it.
    for (QWidget* child : root_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    // Lays the new controls out now instead of at a later layout request.
    column->activate();
    OrderTabs(*this);
}

void TrendPage::CollectTabChain(std::vector<QWidget*>& chain) const {
    // Before Build the buttons are null pointers and must not enter the chain.
    if (!view_) return;
    chain.insert(chain.end(), spans_.begin(), spans_.end());
    // The lists live inside the tabs of details_: Qt orders a compound widget's children with
    // it, and naming them again would cut the window's chain short.
    chain.insert(chain.end(), {pause_, record_, details_});
}

// Needs none of the page's controls, so the key works even when the page was never shown.
void TrendPage::RecordClicked() {
    if (session_->Recording()) {
        session_->Stop();
        return;
    }
    const std::string suggestion =
        documents_folder() + "/" + suggested_record_name(system_clock::now());
    const std::optional<std::string> path = choose_file_(suggestion);
    // A click has already flipped the checkable button. When the operator cancels, or the name is
    // empty, ShowRecordState sets it back to what the recorder is doing.
    if (path && !path->empty())
        session_->Start(*path);
    else
        ShowRecordState();
}

void TrendPage::PauseClicked() {
    // A click has flipped the button before this runs, so isChecked() is the new state: pressed,
    // the view is held at the clock's present moment; released, it gets nullopt.
    view_->Freeze(pause_->isChecked() ? std::optional(session_->Clock()()) : std::nullopt);
}

// Finds the run by its monotonic start and not by its row, since the list has the newest on top
// and the history the oldest first. A run that has left the history matches nothing, and nothing
// happens.
void TrendPage::TakeReferenceClicked() {
    const auto start = runs_->CurrentStart();
    if (!session_ || !start) return;
    const TrendHistory& history = session_->History();
    for (const RunSummary& run : history.runs()) {
        if (run.start.mono != *start) continue;
        const auto points = history.ReferenceOf(run);
        if (!points) {
            QMessageBox::information(root_, QCoreApplication::translate("Trend", "Reference run"),
                                     QCoreApplication::translate(
                                         "Trend", "The readings of this run are no longer kept."));
            return;
        }
        const QString question =
            QCoreApplication::translate(
                "Trend",
                "Take the run from %1 (%2, %3) as the reference? Its curves become the band "
                "that later runs are compared with, and Save set keeps it with the set.")
                .arg(QString::fromStdString(clock_text(run.start.wall, true)),
                     runs_->currentItem()->text(RunsList::length),
                     runs_->currentItem()->text(RunsList::verdict));
        // The points were copied out before the question. Its dialog runs an event loop in which
        // the history can move on, so from here on neither run nor the rings are used.
        if (confirm_(question) && OnReferenceTaken) OnReferenceTaken(*points);
        return;
    }
}

void TrendPage::ShowRecordState() {
    if (!session_) return;
    // Comes before the test for view_: the tab's mark must show even on a page whose controls were
    // never made.
    ShowProblemMark();
    if (!view_) return;
    const Recorder& recorder = session_->Files();
    const bool recording = recorder.recording();
    record_->setChecked(recording);
    record_->setIcon(recording ? RecordingMark(record_->fontMetrics().height()) : QIcon());
    const QString path = QString::fromStdString(recorder.path());
    if (recording) {
        QString text = QCoreApplication::translate("Trend", "Recording to %1").arg(path);
        // The text grows in steps: a stuck file replaces the plain sentence, and dropped rows are
        // then appended to whichever stands. A stuck file with 12 rows lost reads "Recording to
        // ...: the file takes nothing, 12 rows dropped".
        if (recorder.stuck()) text = QCoreApplication::translate("Trend", "Recording to %1: the file takes nothing").arg(path);
        if (recorder.dropped())
            text = QCoreApplication::translate("Trend", "%1, %2 rows dropped").arg(text).arg(recorder.dropped());
        record_state_->Show(text, path);
        SetTextColour(record_state_, kRecording);
    } else if (!recorder.problem().empty()) {
        const QString problem = Translated("Trend", recorder.problem());
        // The file the problem names: a companion's name holds the record's, so it goes first.
        QString named;
        // The longest name found in the problem wins. If none occurs in it, named stays empty.
        for (const std::string& file : record_paths(recorder.path()))
            if (const QString name = QString::fromStdString(file);
                problem.contains(name) && name.size() > named.size())
                named = name;
        // The problem's text begins its own line here, hence the capital.
        record_state_->Show(problem.left(1).toUpper() + problem.mid(1), named);
        SetTextColour(record_state_, kProblem);
    } else {
        record_state_->Show(QCoreApplication::translate("Trend", "Not recording"), {});
        SetTextColour(record_state_, kQuiet);
    }
}

void TrendPage::ShowProblemMark() {
    const Recorder& recorder = session_->Files();
    // Once set, the flag stays, even if a new recording starts meanwhile; only Shown clears it. A
    // problem met while the page is visible does not set it, as the line on the page tells of it
    // at once.
    if (!recorder.recording() && !recorder.problem().empty())
        problem_unseen_ = problem_unseen_ || !root_->isVisible();
    // A problem met while the page is not in front marks its tab until the operator looks.
    sheet_->SetWarningMark(problem_unseen_);
}

void TrendPage::Refresh() {
    if (!session_) return;
    view_->update();
    RefreshEvents();
    RefreshRuns();
}

void TrendPage::RefreshEvents() {
    const auto& events = session_->History().events();
    // Goes from the oldest new event to the newest and inserts each at row 0, so the newest ends
    // on top. After a long time hidden, events the history has already dropped are passed over.
    for (std::size_t i =
             FirstUnshown(events.size(), session_->History().events_seen(), events_shown_);
         i < events.size(); ++i) {
        const ProcessEvent& e = events[i];
        const QString text = QString::fromStdString(event_text(e));
        auto* item =
            new QListWidgetItem(QString::fromStdString(clock_text(e.at.wall, true)) + "  " + text);
        item->setToolTip(text);
        if (is_fault(e.kind)) item->setForeground(kProblem);
        events_->insertItem(0, item);
    }
    // takeItem hands the item over to the caller, who has to delete it. The last row is the
    // oldest.
    while (events_->count() > kListed)
        delete events_->takeItem(events_->count() - 1);
    // Set to the total seen and not to the rows listed, because FirstUnshown works with running
    // totals.
    events_shown_ = session_->History().events_seen();
}

// The newest run on top.
void TrendPage::RefreshRuns() {
    if (session_->History().runs_seen() == runs_shown_) return;
    const auto& runs = session_->History().runs();
    for (std::size_t i = FirstUnshown(runs.size(), session_->History().runs_seen(), runs_shown_);
         i < runs.size(); ++i)
        runs_->Add(runs[i], kListed);
    runs_shown_ = session_->History().runs_seen();
    // Tab 1 is the runs' tab, added second in Build. The number counts the runs seen so far and
    // can exceed the rows: after 350 runs it says 350 above a list of 200.
    details_->setTabText(1, QCoreApplication::translate("Trend", "Runs (%1)").arg(runs_shown_));
}

// The order matters: Build must come first, since Refresh uses view_ and the lists, and
// problem_unseen_ must be cleared before ShowRecordState, which then takes the mark off the tab.
// The direct Refresh catches up on what came while the page was hidden, instead of leaving old
// rows until the first tick a second later.
void TrendPage::Shown(bool shown) {
    if (!shown) {
        refresh_.stop();
        return;
    }
    if (!session_) return;
    if (!view_) Build();
    problem_unseen_ = false;
    ShowRecordState();
    Refresh();
    refresh_.start();
}

TrendPage* AddTrendPage(TPageControl& pages, RecordSession& session) {
    TComponent& owner = *pages.Owner();
    auto* sheet = owner.Make<TTabSheet>(TrendPage::kSheetName, &pages);
    // Only the caption is translated; the component's name stays kSheetName in each language, so
    // the sheet can be looked up by it.
    sheet->SetCaption(QCoreApplication::translate("Trend", "Trend").toStdString());
    return owner.Make<TrendPage>("TrendPage", sheet, session);
}
