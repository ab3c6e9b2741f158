/*
 * Holds what is known of the generator and what the operator wants of it, and tells observers of
 * changes; it does no reading or writing of the line itself. A Move marks a parameter pending
 * until WroteParameter clears it. A read pass runs from StartReadPass through AcceptParameter to
 * FinishReadPass, which moves the sliders only then. LoseLine opens a loss, and ReadSucceeded ends
 * it once writes work again. State is changed before the observers that depend on it are told.
 */
#include "poll/generator_model.h"

#include <stdexcept>
#include <utility>

#include "poll/poll_steps.h"

GeneratorModel::GeneratorModel() {
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        parameters_[i] = {.range = parameter_table[i].layout_range,
                          .position = parameter_table[i].start,
                          .in_force = std::nullopt};
}

// The cast is sound because this overload runs on a non-const model; the lookup and its exception
// stay in one place.
GeneratorModel::Parameter& GeneratorModel::At(char letter) {
    return const_cast<Parameter&>(std::as_const(*this).At(letter));
}

const GeneratorModel::Parameter& GeneratorModel::At(char letter) const {
    const int i = parameter_index(letter);
    if (i < 0) throw std::invalid_argument(std::string("no generator parameter '") + letter + "'");
    return parameters_[static_cast<std::size_t>(i)];
}

// A pending change counts as confirmed, being the operator's own. Otherwise the slider must stand
// at the value in force: a power read as 680 is clamped to 100 on the slider, so it stays
// unconfirmed.
bool GeneratorModel::confirmed(char letter) const {
    const Parameter& p = At(letter);
    return !line_opened_ || p.pending || (p.heard && p.in_force == p.position);
}

// Values, positions and pending changes survive; only the trust in them goes, until a reply or a
// write is heard again.
void GeneratorModel::ForgetGenerator() {
    for (Parameter& p : parameters_)
        p.heard = false;
    version_read_.reset();
    version_asks_ = 0;
}

bool GeneratorModel::read_back_to_come() const {
    return step_ <= read_back_step;
}

// Pending is set even when clamping leaves the position as it was, so repeating a value still asks
// for a write.
void GeneratorModel::Move(char letter, std::int32_t v) {
    Parameter& p = At(letter);
    p.position = p.range.clamp(v);
    p.value = p.position;
    p.pending = true;
    observers_.Tell(&ModelObserver::ParameterMoved, letter, p.position);
}

void GeneratorModel::GoToStep(std::int8_t step) {
    if (step < 0 || static_cast<std::size_t>(step) >= poll_steps.size())
        throw std::invalid_argument("no poll step " + std::to_string(step));
    step_ = step;
}

void GeneratorModel::AdvanceStep() {
    step_ = next_poll_step(step_);
}

void GeneratorModel::SeePortOpen() {
    if (port_seen_open_) return;
    port_seen_open_ = true;
    observers_.Tell(&ModelObserver::PortSeenOpen);
}

// Echo and late replies may be told once more after each connect, even on the same line. A loss
// under way is not ended here; that takes a successful read.
void GeneratorModel::ConnectTo(const std::string& port, bool another_line) {
    line_opened_ = true;
    port_ = port;
    if (another_line) {
        line_.reported = false;
        ForgetGenerator();
    }
    echo_told_ = false;
    late_told_ = false;
    observers_.Tell(&ModelObserver::Connected, port);
}

void GeneratorModel::SeeEcho() {
    if (std::exchange(echo_told_, true)) return;
    observers_.Tell(&ModelObserver::LineEchoes);
}

void GeneratorModel::SeeLateReply() {
    if (std::exchange(late_told_, true)) return;
    observers_.Tell(&ModelObserver::RepliesLate);
}

void GeneratorModel::FailConnect(const std::string& port, const Message& reason) {
    // A failed Connect leaves the port closed: the next one that opens is seen anew.
    const bool was_open = std::exchange(port_seen_open_, false);
    observers_.Tell(&ModelObserver::ConnectFailed, port, reason);
    if (was_open) observers_.Tell(&ModelObserver::PortClosed);
}

// Clearing the answers keeps FinishReadPass from moving a slider on a reply of an earlier pass.
void GeneratorModel::StartReadPass() {
    step_ = 0;
    for (Parameter& p : parameters_)
        p.answered = false;
    observers_.Tell(&ModelObserver::ReadPassStarted);
}

// With a change pending, the reply updates only what is in force, and the operator's value stays.
// Observers get the number as read, unclamped.
void GeneratorModel::AcceptParameter(char letter, std::int32_t v) {
    Parameter& p = At(letter);
    if (!p.pending) p.value = v;
    p.answered = true;
    p.heard = true;
    p.in_force = v;
    observers_.Tell(&ModelObserver::ParameterAccepted, letter, v);
}

// A value reply has no checksum: a garbled one can still look whole, so what was read is
// shown and never written back. A parameter without an accepted reply keeps its slider and
// value; one the operator changed keeps the operator's value for the write step.
void GeneratorModel::FinishReadPass() {
    for (Parameter& p : parameters_)
        if (p.answered && !p.pending) p.position = p.range.clamp(p.value);
    observers_.Tell(&ModelObserver::ReadPassDone);
}

// The value held now is taken as the one written, so this must run before another Move of the same
// letter.
void GeneratorModel::WroteParameter(char letter) {
    Parameter& p = At(letter);
    p.pending = false;
    p.heard = true;
    const std::optional<std::int32_t> before = std::exchange(p.in_force, p.value);
    observers_.Tell(&ModelObserver::ParameterWritten, letter, before, p.value);
}

// The range comes before the code is told, as the code is shown after the row has acted.
GeneratorModel::VersionCount GeneratorModel::CountVersion(const std::string& code) {
    // A code counts when it equals the one read just before. Each differing reading asks again, up
    // to kVersionAsks times, and the next differing one is unsure.
    const bool counts = std::exchange(version_read_, code) == code;
    if (!counts && ++version_asks_ <= kVersionAsks) return VersionCount::ask_again;
    version_asks_ = 0;
    return counts ? VersionCount::counts : VersionCount::unsure;
}

void GeneratorModel::AcceptVersion(const std::string& code, const VersionRow* row) {
    version_code_ = code;
    if (row && row->hides_ac_current) has_ac_current_ = false;
    Parameter& f = At('f');
    // A lower end of 27700 would lift a slider at 21435 to 27700. Without a row the range stays.
    if (row && f.range != row->frequency) {
        f.range = row->frequency;
        f.position = f.range.clamp(f.position);
        observers_.Tell(&ModelObserver::RangeChanged, 'f', row->frequency);
        // A change still waiting must follow the slider, or the write step would find a value
        // outside the new range.
        if (f.pending && f.value != f.position) {
            f.value = f.position;
            observers_.Tell(&ModelObserver::ParameterMoved, 'f', f.position);
        }
    }
    observers_.Tell(&ModelObserver::VersionAccepted, code, row);
}

void GeneratorModel::RejectVersion() {
    // The last code read is kept, so an equal one after this still counts at once.
    version_asks_ = 0;
    observers_.Tell(&ModelObserver::VersionRejected);
}

void GeneratorModel::AcceptPoti(std::int32_t v) {
    poti_ = v;
    observers_.Tell(&ModelObserver::PotiAccepted, v);
}

void GeneratorModel::AcceptStatus(const StatusReading& reading) {
    const unsigned char before = std::exchange(status_, reading).run_state;
    observers_.Tell(&ModelObserver::StatusAccepted, reading);
    if (before != status_.run_state)
        observers_.Tell(&ModelObserver::RunStateChanged, before, status_.run_state);
}

void GeneratorModel::MissStatus() {
    observers_.Tell(&ModelObserver::StatusMissed);
}

bool GeneratorModel::LoseLine(const Message& reason, LineUse use) {
    if (use == LineUse::write) line_.writes_failing = true;
    // Reporting is tracked apart from the loss: connecting to another line lets a failure be
    // reported again, while ConnectionLost is told once per loss.
    const bool report = !std::exchange(line_.reported, true);
    if (!std::exchange(line_.lost, true)) {
        // Kept because port_ may change before the loss ends, and dropped changes are told with
        // the port they were meant for.
        lost_port_ = port_;
        ForgetGenerator();
        observers_.Tell(&ModelObserver::ConnectionLost, reason);
    }
    return report;
}

void GeneratorModel::WriteSucceeded() {
    line_.writes_failing = false;
}

// Whatever the operator set before or during the loss was meant for the generator as it was
// then; the one on the line now may be another, so the changes are dropped, not sent.
bool GeneratorModel::ReadSucceeded() {
    // A good read does not end a loss while writes still fail; WriteSucceeded has to come first.
    if (line_.writes_failing) return false;
    line_.reported = false;
    if (!std::exchange(line_.lost, false)) return false;
    std::vector<DroppedChange> dropped;
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (std::exchange(parameters_[i].pending, false))
            dropped.push_back({parameter_table[i].letter, parameters_[i].value});
    if (!dropped.empty()) observers_.Tell(&ModelObserver::ChangesDropped, lost_port_, dropped);
    observers_.Tell(&ModelObserver::ConnectionBack);
    return true;
}

void GeneratorModel::SentAction(Action action) {
    observers_.Tell(&ModelObserver::ActionSent, action);
}

void GeneratorModel::FailAction(Action action, const Message& reason) {
    observers_.Tell(&ModelObserver::ActionFailed, action, reason);
}

// The parameter's pending mark is left alone, so a failed setting remains to be written.
void GeneratorModel::FailWrite(const Frame& frame, const Message& reason) {
    observers_.Tell(&ModelObserver::WriteFailed, frame, reason);
}
