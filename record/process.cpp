#include "record/process.h"

#include "poll/status_look.h"
#include "record/csv.h"

const char* run_state_word(unsigned char state) {
    return run_state_look(state).text;
}

bool is_fault(EventKind kind) {
    switch (kind) {
        case EventKind::connect_failed:
        case EventKind::line_lost:
        case EventKind::send_failed:
        case EventKind::send_failed_end:
        case EventKind::action_failed:
        case EventKind::version_not_read:
        case EventKind::voltage_red:
        case EventKind::rows_dropped:
            return true;
        default:
            return false;
    }
}

namespace {

constexpr const char* kArrow = " \u2192 ";

std::string Capitalised(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
    return word;
}

std::string ParameterText(const ProcessEvent& e) {
    const ParameterDescription* parameter = nullptr;
    for (const ParameterDescription& p : parameter_table)
        if (e.subject == p.column) parameter = &p;
    const std::string caption = parameter ? parameter->caption : e.subject;
    const std::string unit =
        parameter && *parameter->unit ? std::string(" ") + parameter->unit : "";
    if (e.before.empty()) return caption + " set to " + e.after + unit;
    return caption + " " + e.before + kArrow + e.after + unit;
}

}  // namespace

std::string event_text(const ProcessEvent& e) {
    switch (e.kind) {
        case EventKind::connect:
            return "Connected to " + e.subject;
        case EventKind::connect_failed:
            return "Connect to " + e.subject + " failed: " + e.detail;
        case EventKind::line_lost:
            return "Line lost: " + e.detail;
        case EventKind::line_back:
            return "Line back";
        case EventKind::send_failed:
            return e.subject + " not sent: " + e.detail;
        case EventKind::send_failed_end:
            return e.subject + " not sent " + e.after + " times " + e.detail;
        case EventKind::action:
            return Capitalised(e.subject);
        case EventKind::action_failed:
            return Capitalised(e.subject) + " not sent: " + e.detail;
        case EventKind::read:
            return "Read";
        case EventKind::parameter:
            return ParameterText(e);
        case EventKind::version:
            return "Version " + e.subject + " (" + e.detail + ")";
        case EventKind::version_not_read:
            return "Version not read";
        case EventKind::run_state:
            return "Run state " + e.before + kArrow + e.after;
        case EventKind::voltage_red:
            return "Output voltage " + e.after + ", red";
        case EventKind::voltage_below_red:
            return "Output voltage " + e.after + ", below red";
        case EventKind::run_begun:
            return "Run begun";
        case EventKind::verdict:
            return "Run " + e.after + (e.detail.empty() ? "" : ": " + e.detail);
        case EventKind::record_started:
            return "Recording to " + e.subject;
        case EventKind::record_stopped:
            return "Recording stopped";
        case EventKind::rows_dropped:
            return e.after + " rows dropped";
    }
    return e.word;
}

void Extremes::Add(std::int32_t value) {
    if (count_ == 0 || value < min_) min_ = value;
    if (count_ == 0 || value > max_) max_ = value;
    sum_ += value;
    ++count_;
}

const char* verdict_word(VerdictWord word) {
    switch (word) {
        case VerdictWord::pass:
            return "pass";
        case VerdictWord::suspect:
            return "suspect";
        case VerdictWord::reject:
            return "reject";
        case VerdictWord::incomplete:
            break;
    }
    return "incomplete";
}

std::string broken_text(const RunVerdict& verdict) {
    std::string text;
    for (const std::string& broken : verdict.broken)
        text += (text.empty() ? "" : "; ") + broken;
    return text;
}

ProcessEvent run_begun_event(const Stamp& at, const RunSummary& run) {
    return {at, EventKind::run_begun, "run_begun", utc_text(run.start.wall), {}, {}, {}};
}

void RunTracker::AddReadings(RunSummary& run, const Sample& sample) const {
    if (run.current.count() > 0) {
        const std::chrono::duration<double> since = sample.at.mono - run.last.mono;
        run.energy += double(sample.status.current) * sample.status.ov * since.count();
    } else {
        run.tracking_first = shown_reading(Channel::tracking, sample.status.tracking);
    }
    run.tracking_last = shown_reading(Channel::tracking, sample.status.tracking);
    run.last = sample.at;
    run.current.Add(sample.status.current);
    run.phase.Add(sample.status.phase);
    run.ov.Add(sample.status.ov);
    if (sample.poti) run.poti.Add(*sample.poti);
    if (!reference_) return;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sample.at.mono - run.start.mono);
    ++run.band_replies;
    if (outside_band(*reference_, ms.count(),
                     {sample.status.phase, sample.status.current, sample.status.ov}))
        ++run.band_outside;
}

std::optional<RunSummary> RunTracker::Add(const Sample& sample) {
    std::optional<RunSummary> ended;
    if (open_ && sample.at.mono - last_reply_->mono >= kSilence)
        ended = End(*last_reply_, "no_reply");
    last_reply_ = sample.at;
    const bool on = sample.status.run_state == '1';
    if (open_ && on) {
        AddReadings(*open_, sample);
        return ended;
    }
    if (open_) return End(sample.at, run_state_word(sample.status.run_state));
    if (on) {
        open_.emplace();
        open_->start = sample.at;
        open_->frequency = sample.in_force[record_index('f')];
        open_->power = sample.in_force[record_index('p')];
        AddReadings(*open_, sample);
    }
    return ended;
}

std::optional<RunSummary> RunTracker::Miss(const Stamp& at) {
    if (!open_) return std::nullopt;
    ++open_->missing;
    if (at.mono - last_reply_->mono < kSilence) return std::nullopt;
    return End(*last_reply_, "no_reply");
}

std::optional<RunSummary> RunTracker::End(const Stamp& at, const std::string& why) {
    std::optional<RunSummary> done = Open(at);
    if (done) done->ended = why;
    open_.reset();
    return done;
}

std::optional<RunSummary> RunTracker::Open(const Stamp& now) const {
    if (!open_) return std::nullopt;
    RunSummary run = *open_;
    run.duration = now.mono - run.start.mono;
    run.ended = "still_on";
    return run;
}
