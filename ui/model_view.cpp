#include "ui/model_view.h"

#include <cstdio>
#include <optional>
#include <string>

#include <QCoreApplication>

#include "link/echo.h"
#include "platform/core/shown_text.h"
#include "platform/serial/com_port.h"
#include "platform/window/application.h"
#include "platform/window/translated.h"
#include "poll/edit_text.h"
#include "poll/operator_notes.h"
#include "poll/status_look.h"
#include "ui/language.h"

namespace {

// One field of the status column: its bar, its colour where the channel has a threshold, then
// its box.
void ShowField(const ChannelControls& row, std::int32_t value) {
    row.bar->SetPosition(value);
    // Judged on the clamped position read back from the bar.
    if (channel(row.channel).threshold)
        row.bar->SetBarColor(bar_color(row.channel, row.bar->Position()));
    row.box->SetText(std::to_string(shown_reading(row.channel, value)));
}

// A channel's field of a status reply; the poti has a query and a reply of its own.
std::optional<std::int32_t> StatusField(const StatusReading& r, Channel c) {
    switch (c) {
        case Channel::poti:
            return std::nullopt;
        case Channel::phase:
            return r.phase;
        case Channel::current:
            return r.current;
        case Channel::tracking:
            return r.tracking;
        case Channel::acc:
            return r.acc;
        case Channel::ov:
            return r.ov;
    }
    return std::nullopt;
}

// A number older than this is no longer taken for the generator's state now.
constexpr std::chrono::seconds kStale{2};
constexpr TColor kStaleColor = clGray;

// What a parameter box shows while its value is being read.
std::string WaitingText() {
    return panel_text(QT_TRANSLATE_NOOP("Panel", "waiting......."));
}

}  // namespace

void ModelView::ShowRunState(const RunStateLook& look) {
    controls_.Sh->SetBrushColor(look.fill);
    controls_.Lerr->SetCaption(panel_text(look.text));
    // The state in the caption's words, for a screen reader.
    controls_.Sh->SetAccessibleDescription(QString::fromStdString(controls_.Lerr->Caption()));
}

void ModelView::ShowAge() {
    const auto now = std::chrono::steady_clock::now();
    for (auto* at : {&status_at_, &poti_at_})
        if (*at && now - **at >= kStale) at->reset();
    for (const ChannelControls& row : controls_.channels) {
        const auto& at = row.channel == Channel::poti ? poti_at_ : status_at_;
        row.box->SetFontColor(at ? clBlack : kStaleColor);
    }
}

void ModelView::PortSeenOpen() {
    controls_.Lcpb->SetVisible(false);
}

// A port that was open and is now closed by a failed switch shows as not connected.
void ModelView::PortClosed() {
    controls_.Lcpb->SetVisible(true);
    ShowRunState(no_connection_look());
}

void ModelView::Connected(const std::string&) {
    controls_.Lwhy->SetCaption("");
    ShowAllConfirmed();
}

// "COM port busy" keeps its text; the reason stands beneath it and on standard error.
void ModelView::ConnectFailed(const std::string&, const Message& reason) {
    std::fprintf(stderr, "quorvane: %s\n", reason.English().c_str());
    controls_.Lwhy->SetCaption(Translated("Errors", reason).toStdString());
}

void ModelView::ShowWaiting() {
    for (const ParameterControls& row : controls_.parameters)
        row.box->SetText(WaitingText());
}

void ModelView::ShowNote(const Message& note) {
    controls_.Lnote->SetCaption(Translated("Panel", note).toStdString());
}

// A box whose value is not confirmed keeps it, grey, until the generator answers: after the
// line's return the operator still sees what stood there.
void ModelView::ReadPassStarted() {
    for (const ParameterControls& row : controls_.parameters)
        if (model_.confirmed(row.letter)) row.box->SetText(WaitingText());
}

// The sliders and boxes of what answered take the stored values; a value outside its range
// says so beside it. A parameter without an answer keeps "waiting......." to show which value
// is missing.
void ModelView::ReadPassDone() {
    ShowAllConfirmed();
    for (const ParameterControls& row : controls_.parameters) {
        if (!model_.answered(row.letter)) continue;
        // The text first: the typed-value check puts the box's colour back on a new text, and
        // the slider's confirmation sets it.
        row.box->SetText(
            read_back_text(row.letter, model_.value(row.letter), model_.range(row.letter)));
        ShowSlider(row.letter);
    }
}

void ModelView::ShowSlider(char letter) {
    const Range range = model_.range(letter);
    controls_.parameter(letter).slider->Show(range.min, range.max, model_.position(letter));
    ShowConfirmed(letter);
}

void ModelView::ShowConfirmed(char letter) {
    const ParameterControls& row = controls_.parameter(letter);
    const bool confirmed = model_.confirmed(letter);
    row.slider->SetConfirmed(confirmed);
    row.box->SetFontColor(confirmed ? clBlack : kStaleColor);
}

void ModelView::ShowAllConfirmed() {
    for (char letter : parameter_letters)
        ShowConfirmed(letter);
}

void ModelView::ParameterAccepted(char letter, std::int32_t) {
    ShowConfirmed(letter);
}

void ModelView::ParameterMoved(char letter, std::int32_t value) {
    controls_.parameter(letter).box->SetText(edit_text(letter, value));
    ShowSlider(letter);
}

void ModelView::ParameterWritten(char letter, std::optional<std::int32_t>, std::int32_t) {
    ShowConfirmed(letter);
}

void ModelView::RangeChanged(char letter, Range) {
    ShowSlider(letter);
}

void ModelView::VersionAccepted(const std::string& code, const VersionRow* row) {
    if (row && row->hides_ac_current) {
        const ChannelControls& acc = controls_.row(Channel::acc);
        acc.bar->SetVisible(false);
        acc.box->SetVisible(false);
        acc.caption->SetVisible(false);
    }
    controls_.Esr->SetText(shown_text(code));
}

void ModelView::VersionRejected() {
    controls_.Esr->SetText(panel_text(QT_TRANSLATE_NOOP("Panel", "Unknown")));
}

void ModelView::PotiAccepted(std::int32_t value) {
    ShowField(controls_.row(Channel::poti), value);
    poti_at_ = std::chrono::steady_clock::now();
    ShowAge();
}

void ModelView::StatusAccepted(const StatusReading& r) {
    for (const ChannelControls& row : controls_.channels)
        if (const std::optional<std::int32_t> value = StatusField(r, row.channel))
            ShowField(row, *value);
    ShowRunState(run_state_look(r.run_state));
    status_at_ = std::chrono::steady_clock::now();
    ShowAge();
}

void ModelView::StatusMissed() {
    ShowRunState(no_connection_look());
    ShowAge();
}

// While the line is lost the numbers are frozen: the indicator must not go on saying "on",
// and the numbers are old at once.
void ModelView::ConnectionLost(const Message&) {
    ShowRunState(no_connection_look());
    status_at_.reset();
    poti_at_.reset();
    ShowAge();
    ShowAllConfirmed();
}

// The message of the failure, while it stands, says that it is over.
void ModelView::ConnectionBack() {
    if (TApplication* application = ApplicationOf(&port_))
        application->NoteErrorOver(QCoreApplication::translate("Panel", "The line to %1 is back")
                                       .arg(QString::fromStdString(shown_text(port_.Port())))
                                       .toStdString());
    ShowAllConfirmed();
}

void ModelView::ChangesDropped(const std::string& port, const std::vector<DroppedChange>& changes) {
    ShowNote(dropped_changes_text(port, changes));
}

// Said once for the port, without stopping anything: the panel works on such a line.
void ModelView::LineEchoes() {
    if (TApplication* application = ApplicationOf(&port_))
        application->HandleException(
            Exception(QCoreApplication::translate("Panel", "On %1 %2")
                          .arg(QString::fromStdString(shown_text(port_.Port())),
                               QCoreApplication::translate("Panel", echo_meaning))
                          .toStdString()));
}
