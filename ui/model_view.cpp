#include "ui/model_view.h"

#include <cstdio>
#include <string>

#include "link/echo.h"
#include "platform/core/shown_text.h"
#include "platform/window/application.h"
#include "poll/edit_text.h"
#include "poll/status_look.h"
#include "ui/main.h"

namespace {

// One field of the status column: its bar, its colour where the channel has a threshold, then
// its box.
void ShowField(Channel c, TProgressBar* bar, TEdit* edit, std::int32_t value) {
    bar->SetPosition(value);
    // Judged on the clamped position read back from the bar.
    if (channel(c).threshold) bar->SetBarColor(bar_color(c, bar->Position()));
    edit->SetText(std::to_string(shown_reading(c, value)));
}

// A number older than this is no longer taken for the generator's state now.
constexpr std::chrono::seconds kStale{2};
constexpr TColor kStaleColor = clGray;

}  // namespace

void ModelView::ShowRunState(const RunStateLook& look) {
    form_.Sh->SetBrushColor(look.fill);
    form_.Lerr->SetCaption(look.text);
}

void ModelView::ShowAge() {
    const auto now = std::chrono::steady_clock::now();
    for (auto* at : {&status_at_, &poti_at_})
        if (*at && now - **at >= kStale) at->reset();
    const TColor status = status_at_ ? clBlack : kStaleColor;
    for (TEdit* edit : {form_.Ephase, form_.Ecurent, form_.Etracking, form_.Eacc, form_.Eov})
        edit->SetFontColor(status);
    form_.Epoti->SetFontColor(poti_at_ ? clBlack : kStaleColor);
}

void ModelView::PortSeenOpen() {
    seen_open_ = true;
    form_.Lcpb->SetVisible(false);
}

void ModelView::Connected(const std::string&) {
    form_.Lwhy->SetCaption("");
}

// "COM port busy" keeps its text; the reason stands beneath it and on standard error. A port
// that was open and is now closed by a failed switch shows as not connected.
void ModelView::ConnectFailed(const std::string&, const std::string& reason) {
    std::fprintf(stderr, "quorvane: %s\n", reason.c_str());
    form_.Lwhy->SetCaption(reason);
    if (!seen_open_) return;
    seen_open_ = false;
    form_.Lcpb->SetVisible(true);
    ShowRunState(no_connection_look());
}

void ModelView::ReadPassStarted() {
    form_.ShowWaiting();
}

// The sliders and boxes of what answered take the stored values, in the window's reading
// order, not the wire's; a value outside its range says so beside it. A parameter without an
// answer keeps "waiting......." to show which value is missing.
void ModelView::ReadPassDone() {
    const GeneratorModel& model = form_.model;
    for (char letter : {'f', 'p', 's', 'd', 'm', 'w', 'r', 'u'}) {
        if (!model.answered(letter)) continue;
        ShowSlider(letter);
        form_.Box(letter)->SetText(read_back_text(letter, model.value(letter), model.range(letter)));
    }
}

void ModelView::ShowSlider(char letter) {
    const Range range = form_.model.range(letter);
    form_.Slider(letter)->Show(range.min, range.max, form_.model.position(letter));
}

void ModelView::ParameterMoved(char letter, std::int32_t value) {
    ShowSlider(letter);
    form_.Box(letter)->SetText(edit_text(letter, value));
}

void ModelView::RangeChanged(char letter, Range) {
    ShowSlider(letter);
}

void ModelView::VersionAccepted(const std::string& code, const VersionRow* row) {
    if (row && row->hides_ac_current) {
        form_.PBacc->SetVisible(false);
        form_.Eacc->SetVisible(false);
        form_.Lacc->SetVisible(false);
    }
    form_.Esr->SetText(shown_text(code));
}

void ModelView::VersionRejected() {
    form_.Esr->SetText("Unknown");
}

void ModelView::PotiAccepted(std::int32_t value) {
    ShowField(Channel::poti, form_.PB, form_.Epoti, value);
    poti_at_ = std::chrono::steady_clock::now();
    ShowAge();
}

void ModelView::StatusAccepted(const StatusReading& r) {
    ShowField(Channel::phase, form_.PBP, form_.Ephase, r.phase);
    ShowField(Channel::current, form_.PBC, form_.Ecurent, r.current);
    ShowField(Channel::tracking, form_.PBT, form_.Etracking, r.tracking);
    ShowField(Channel::acc, form_.PBacc, form_.Eacc, r.acc);
    ShowField(Channel::ov, form_.PBov, form_.Eov, r.ov);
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
void ModelView::ConnectionLost(const std::string&) {
    ShowRunState(no_connection_look());
    status_at_.reset();
    poti_at_.reset();
    ShowAge();
}

// The message of the failure, while it stands, says that it is over.
void ModelView::ConnectionBack() {
    if (TApplication* application = ApplicationOf(&form_))
        application->NoteErrorOver("The line to " + shown_text(form_.CP->Port()) + " is back");
}

// Said once for the port, without stopping anything: the panel works on such a line.
void ModelView::LineEchoes() {
    if (TApplication* application = ApplicationOf(&form_))
        application->HandleException(Exception("On " + shown_text(form_.CP->Port()) + " " +
                                               echo_meaning));
}
