/*
 * Joins the alarm watch to the model, the record and the two views. News reaches the watch through
 * its observer and sink roles, while a timer makes it look at the silence and the record's files.
 * Transitions go out to the record's events, and the views are redrawn when the book's generation
 * has moved.
 */
#include "alarms/alarm_panel.h"

#include <QShortcut>

#include "alarms/alarm_strip.h"
#include "alarms/alarms_page.h"
#include "platform/window/form.h"
#include "poll/generator_model.h"
#include "record/record_session.h"

namespace {

// Often enough for a silence of 2 s and the record's seconds to show at once.
constexpr std::chrono::milliseconds kLook{250};

// Filled by position, so the order must stay that of RecordState's fields.
RecordState StateOf(const Recorder& files) {
    return {files.recording(), files.stuck(), files.dropped(), files.problem(), files.since()};
}

}  // namespace

AlarmPanel::AlarmPanel(TForm& form, int layout_height, TPageControl& pages, GeneratorModel& model,
                       RecordSession& record)
    : model_(model),
      record_(record),
      watch_(record.Clock(), [&record](const AlarmTransition& t) { record.Note(alarm_event(t)); }) {
    strip_ = form.Make<AlarmStrip>("AlarmStrip", &form, layout_height, form.Width());
    page_ = form.Make<AlarmsPage>(
        "AlarmsPage", AddAlarmsSheet(pages), [this](int id) { Acknowledge(id); },
        [this] { AcknowledgeAll(); });
    // After the record, so that the record keeps the model's news before the alarms it raises.
    model_.Observe(&watch_);
    record_.AddSink(&watch_);
    for (auto [key, text] : {std::pair{&acknowledge_key_, AlarmsPage::kAcknowledgeKey},
                             std::pair{&acknowledge_all_key_, AlarmsPage::kAcknowledgeAllKey}}) {
        *key = std::make_unique<QShortcut>(QKeySequence(text), form.Widget());
        key->get()->setContext(Qt::WindowShortcut);
    }
    // By way of the page, so that the key picks the same alarm as the button.
    QObject::connect(acknowledge_key_.get(), &QShortcut::activated, form.Widget(),
                     [this] { page_->AcknowledgeChosen(); });
    QObject::connect(acknowledge_all_key_.get(), &QShortcut::activated, form.Widget(),
                     [this] { AcknowledgeAll(); });
    timer_.setInterval(kLook);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Update(); });
    timer_.start();
    Update();
}

AlarmPanel::~AlarmPanel() {
    // Done before the members go, so that neither source keeps a pointer to a destroyed watch.
    record_.RemoveSink(&watch_);
    model_.Forget(&watch_);
}

void AlarmPanel::Acknowledge(int id) {
    watch_.Acknowledge(id);
    Show();
}

void AlarmPanel::AcknowledgeAll() {
    watch_.AcknowledgeAll();
    Show();
}

void AlarmPanel::Update() {
    watch_.Check();
    watch_.See(StateOf(record_.Files()));
    Show();
    // Outside the generation test in Show, because the recording time advances without any alarm
    // changing.
    strip_->ShowRecord(record_.Files(), record_.Clock()());
}

void AlarmPanel::Show() {
    // The initial value of shown_ is the largest there is, so the first call draws even a book
    // still at generation 0.
    if (shown_ == Book().generation()) return;
    shown_ = Book().generation();
    strip_->ShowAlarms(Book());
    page_->Show(Book());
}
