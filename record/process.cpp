/*
 * Puts process events into words and gathers status samples into runs. event_text picks a sentence
 * by the event's kind and fills in the event's parts, translating those that are words of the
 * panel. RunTracker holds at most one open run: Add opens it at a sample with state '1', feeds it,
 * and closes it at a sample with another state or after a silence, while Miss counts refused
 * replies and can close it for silence too. Both measure the silence from last_reply_, which Add
 * moves on with each sample.
 */
#include "record/process.h"

#include <initializer_list>

#include <QCoreApplication>

#include "platform/core/message.h"
#include "platform/window/translated.h"
#include "poll/status_look.h"
#include "record/csv.h"

const char* run_state_word(unsigned char state) {
    return run_state_look(state).text;
}

// A kind not listed counts as no fault, alarm and verdict among them, and so does a new kind until
// it gets a case here.
bool is_fault(EventKind kind) {
    switch (kind) {
        case EventKind::connect_failed:
        case EventKind::line_lost:
        case EventKind::send_failed:
        case EventKind::send_failed_end:
        case EventKind::action_failed:
        case EventKind::change_dropped:
        case EventKind::version_not_read:
        case EventKind::voltage_red:
        case EventKind::mqtt_lost:
        case EventKind::rows_dropped:
            return true;
        default:
            return false;
    }
}

namespace {

constexpr const char* kArrow = " \u2192 ";

// Changes ASCII a to z alone, whatever the locale. event_text looks the result up as a translation
// source, so it has to match the marked caption letter for letter.
std::string Capitalised(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
    return word;
}

// The event's text in the window's language: the translated sentence with its parts in place
// of %1, %2, ... in one pass, so that a part holding a % (a file name) stays as it is.
std::string Say(const char* sentence, std::initializer_list<std::string> parts = {}) {
    return filled(QCoreApplication::translate("Trend", sentence).toStdString(), parts);
}

// A word the panel shows (a run state, a caption) in the window's language, translated in the
// context it was marked in.
std::string Shown(const std::string& word, const char* context = "Panel") {
    return QCoreApplication::translate(context, word.c_str()).toStdString();
}

// Gives nullptr when no row has the subject as its column; Unit then adds nothing and
// ParameterCaption falls back to the subject itself.
const ParameterDescription* ColumnParameter(const ProcessEvent& e) {
    const ParameterDescription* parameter = nullptr;
    for (const ParameterDescription& p : parameter_table)
        if (e.subject == p.column) parameter = &p;
    return parameter;
}

// Brings its own leading space, so that callers append it straight to the number and a parameter
// without a unit leaves no trailing space.
std::string Unit(const ParameterDescription* parameter) {
    return parameter && *parameter->unit ? std::string(" ") + parameter->unit : "";
}

std::string ParameterCaption(const ProcessEvent& e) {
    const ParameterDescription* parameter = ColumnParameter(e);
    return parameter ? Shown(parameter->caption) : e.subject;
}

std::string ParameterText(const ProcessEvent& e) {
    const std::string caption = ParameterCaption(e);
    const std::string unit = Unit(ColumnParameter(e));
    // Without an earlier value there is nothing to put before the arrow. With one, the unit stands
    // once, after the new value.
    if (e.before.empty()) return Say(QT_TRANSLATE_NOOP("Trend", "%1 set to %2"), {caption, e.after + unit});
    return caption + " " + e.before + kArrow + e.after + unit;
}

// The event's detail in the window's language where the panel said it as a message.
std::string Detail(const ProcessEvent& e) {
    return e.said.empty() ? e.detail : Translated("Errors", e.said).toStdString();
}

}  // namespace

std::string event_text(const ProcessEvent& e) {
    switch (e.kind) {
        case EventKind::connect:
            return Say(QT_TRANSLATE_NOOP("Trend", "Connected to %1"), {e.subject});
        case EventKind::connect_failed:
            return Say(QT_TRANSLATE_NOOP("Trend", "Connect to %1 failed: %2"),
                       {e.subject, Detail(e)});
        case EventKind::line_lost:
            return Say(QT_TRANSLATE_NOOP("Trend", "Line lost: %1"), {Detail(e)});
        case EventKind::line_back:
            return Say(QT_TRANSLATE_NOOP("Trend", "Line back"));
        case EventKind::line_echoes:
            return Say(QT_TRANSLATE_NOOP(
                "Trend", "Line echoes the frames sent (RS-485 adapter without echo suppression)"));
        case EventKind::send_failed:
            return Say(QT_TRANSLATE_NOOP("Trend", "%1 not sent: %2"), {e.subject, Detail(e)});
        case EventKind::send_failed_end:
            return Say(QT_TRANSLATE_NOOP("Trend", "%1 not sent %2 times %3"),
                       {e.subject, e.after, Detail(e)});
        case EventKind::action:
            return Shown(Capitalised(e.subject));
        case EventKind::action_failed:
            return Say(QT_TRANSLATE_NOOP("Trend", "%1 not sent: %2"),
                       {Shown(Capitalised(e.subject)), Detail(e)});
        case EventKind::change_dropped:
            return Say(QT_TRANSLATE_NOOP("Trend", "%1 %2 not sent: %3"),
                       {ParameterCaption(e), e.after + Unit(ColumnParameter(e)), Detail(e)});
        case EventKind::read:
            return Say(QT_TRANSLATE_NOOP("Trend", "Read"));
        case EventKind::parameter:
            return ParameterText(e);
        case EventKind::version:
            return Say(QT_TRANSLATE_NOOP("Trend", "Version %1 (%2)"), {e.subject, e.detail});
        case EventKind::version_not_read:
            return Say(QT_TRANSLATE_NOOP("Trend", "Version not read"));
        case EventKind::run_state:
            // The state words are marked in the Panel context, where run_state_look has them, so
            // they are looked up there and not in Trend like the sentence around them.
            return Say(QT_TRANSLATE_NOOP("Trend", "Run state %1"), {Shown(e.before) + kArrow + Shown(e.after)});
        case EventKind::voltage_red:
            return Say(QT_TRANSLATE_NOOP("Trend", "Output voltage %1, red"), {e.after});
        case EventKind::voltage_below_red:
            return Say(QT_TRANSLATE_NOOP("Trend", "Output voltage %1, below red"), {e.after});
        case EventKind::run_begun:
            return Say(QT_TRANSLATE_NOOP("Trend", "Run begun"));
        case EventKind::verdict:
            // The verdict word is marked for Trend in verdict_word, so Say translates it alone
            // first and then sets it into the sentence; the detail goes in as it stands.
            if (e.detail.empty()) return Say(QT_TRANSLATE_NOOP("Trend", "Run %1"), {Say(e.after.c_str())});
            return Say(QT_TRANSLATE_NOOP("Trend", "Run %1: %2"), {Say(e.after.c_str()), e.detail});
        case EventKind::mqtt_connected:
            return Say(QT_TRANSLATE_NOOP("Trend", "MQTT connected to %1"), {e.subject});
        case EventKind::mqtt_lost:
            return Say(QT_TRANSLATE_NOOP("Trend", "MQTT lost: %1"), {Detail(e)});
        case EventKind::record_started:
            return Say(QT_TRANSLATE_NOOP("Trend", "Recording to %1"), {e.subject});
        case EventKind::record_stopped:
            return Say(QT_TRANSLATE_NOOP("Trend", "Recording stopped"));
        case EventKind::rows_dropped:
            return Say(QT_TRANSLATE_NOOP("Trend", "%1 rows dropped"), {e.after});
        case EventKind::alarm:
            // The condition's and the states' words are those of alarms/, marked in its context.
            return Say(QT_TRANSLATE_NOOP("Trend", "Alarm %1 %2"),
                       {Shown(e.subject, "Alarms"),
                        Shown(e.before, "Alarms") + kArrow + Shown(e.after, "Alarms")});
    }
    // Reached only by a kind without a case above; its word then stands untranslated.
    return e.word;
}

// The first value replaces whatever min_ and max_ hold, so a start value cannot pass for a
// reading: 7 and then 5 give minimum 5, maximum 7, sum 12 and count 2.
void Extremes::Add(std::int32_t value) {
    if (count_ == 0 || value < min_) min_ = value;
    if (count_ == 0 || value > max_) max_ = value;
    sum_ += value;
    ++count_;
}

const char* verdict_word(VerdictWord word) {
    switch (word) {
        case VerdictWord::pass:
            return QT_TRANSLATE_NOOP("Trend", "pass");
        case VerdictWord::suspect:
            return QT_TRANSLATE_NOOP("Trend", "suspect");
        case VerdictWord::reject:
            return QT_TRANSLATE_NOOP("Trend", "reject");
        case VerdictWord::incomplete:
            // Leaves the switch for the last return, which also serves a value outside the
            // enumerators, so the result is not null.
            break;
    }
    return QT_TRANSLATE_NOOP("Trend", "incomplete");
}

std::string broken_text(const RunVerdict& verdict) {
    std::string text;
    for (const std::string& broken : verdict.broken)
        text += (text.empty() ? "" : "; ") + broken;
    return text;
}

// The text is the run's own start on the wall clock in UTC, whereas at is the stamp of the event.
ProcessEvent run_begun_event(const Stamp& at, const RunSummary& run) {
    return {at, EventKind::run_begun, "run_begun", utc_text(run.start.wall), {}, {}, {}};
}

void RunTracker::AddReadings(RunSummary& run, const Sample& sample) const {
    // The count of current tells whether the run already has a sample, so this test must come
    // before current.Add below.
    if (run.current.count() > 0) {
        const std::chrono::duration<double> since = sample.at.mono - run.last.mono;
        // Energy grows by the new sample's raw current times ov times the seconds since the run's
        // previous sample: 10, 200 and 0.5 s add 1000. The first sample adds none. run.last must
        // still be the previous stamp here; as Miss leaves it alone, the next sample covers the
        // time of missed replies.
        run.energy += double(sample.status.current) * sample.status.ov * since.count();
    } else {
        run.tracking_first = shown_reading(Channel::tracking, sample.status.tracking);
    }
    run.tracking_last = shown_reading(Channel::tracking, sample.status.tracking);
    run.last = sample.at;
    run.current.Add(sample.status.current);
    run.phase.Add(sample.status.phase);
    run.ov.Add(sample.status.ov);
    // A sample may come without a poti reading, so poti can count fewer values than the other
    // channels.
    if (sample.poti) run.poti.Add(*sample.poti);
    if (!reference_) return;
    // The band is judged by the time since the run began, cut to whole milliseconds: 1.2509 s
    // gives 1250.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sample.at.mono - run.start.mono);
    ++run.band_replies;
    if (outside_band(*reference_, ms.count(),
                     {sample.status.phase, sample.status.current, sample.status.ov}))
        ++run.band_outside;
}

std::optional<RunSummary> RunTracker::Add(const Sample& sample) {
    std::optional<RunSummary> ended;
    // Checked before last_reply_ is overwritten, because the run ends at the last reply before the
    // gap and its duration leaves the silence out. The same sample can then open a new run below,
    // so one call may return the old run and start the next. An open run has a last_reply_, since
    // Add sets it before opening one.
    if (open_ && sample.at.mono - last_reply_->mono >= kSilence)
        ended = End(*last_reply_, "no_reply");
    last_reply_ = sample.at;
    const bool on = sample.status.run_state == '1';
    if (open_ && on) {
        AddReadings(*open_, sample);
        return ended;
    }
    // Blocking and overvoltage end the run as off does. This sample gives the end time and the
    // reason, but its readings stay out of the run.
    if (open_) return End(sample.at, run_state_word(sample.status.run_state));
    if (on) {
        open_.emplace();
        open_->start = sample.at;
        // Frequency and power are taken once, as in force at the opening sample; AddReadings does
        // not follow later changes.
        open_->frequency = sample.in_force[record_index('f')];
        open_->power = sample.in_force[record_index('p')];
        AddReadings(*open_, sample);
    }
    return ended;
}

std::optional<RunSummary> RunTracker::Miss(const Stamp& at) {
    if (!open_) return std::nullopt;
    // Counted before the silence is tested, so the miss that closes the run is in its summary as
    // well.
    ++open_->missing;
    if (at.mono - last_reply_->mono < kSilence) return std::nullopt;
    // Dated to the last reply, not to at: nothing is known of the state after it.
    return End(*last_reply_, "no_reply");
}

std::optional<RunSummary> RunTracker::End(const Stamp& at, const std::string& why) {
    // The summary has to be copied out before the reset. Open marks it "still_on", which why
    // replaces; with no run open the result is nullopt.
    std::optional<RunSummary> done = Open(at);
    if (done) done->ended = why;
    open_.reset();
    return done;
}

std::optional<RunSummary> RunTracker::Open(const Stamp& now) const {
    if (!open_) return std::nullopt;
    // Works on a copy, so the run goes on unchanged and can be asked for again with a later now.
    RunSummary run = *open_;
    run.duration = now.mono - run.start.mono;
    run.ended = "still_on";
    return run;
}
