/*
 * Builds the header and data lines of a record's three CSV files and derives the names of those
 * files. Each kind of line has a header function and a row function written separately, so a
 * column added, removed or moved in one must be changed likewise in the other. Rows start from a
 * shared time stamp taken relative to the recording's begin, and a value that is absent still
 * takes its cell, which keeps the later columns under their headings.
 */
#include "record/record_rows.h"

#include <ctime>

#include "record/csv.h"

namespace {

CsvLine Stamped(const Stamp& at, const Stamp& began) {
    CsvLine line;
    line.Text(utc_text(at.wall)).Text(seconds_text(at.mono - began.mono));
    return line;
}

// Adds three cells in either case: without readings they are empty, so that a run that never read
// a channel doesn't shift the columns after it or show a made-up zero.
void AddExtremes(CsvLine& line, const Extremes& e) {
    if (e.count() == 0) {
        line.Text("").Text("").Text("");
        return;
    }
    line.Number(e.min()).Fixed(e.mean(), 2).Number(e.max());
}

}  // namespace

std::string sample_header() {
    CsvLine line;
    line.Text("time_utc").Text("seconds");
    for (const ChannelDescription& c : channel_table)
        line.Text(c.column);
    line.Text("run_state");
    for (char letter : panel_order)
        line.Text(parameter(letter).column);
    return std::move(line).Finish();
}

std::string sample_row(const Sample& s, const Stamp& began) {
    CsvLine line = Stamped(s.at, began);
    // The readings are written in a fixed order here while sample_header takes theirs from
    // channel_table, so a change to that table's order or length needs the same change in these
    // lines.
    line.Number(s.poti).Number(s.status.phase).Number(s.status.current);
    line.Number(shown_reading(Channel::tracking, s.status.tracking));
    line.Number(s.has_acc ? std::optional(s.status.acc) : std::nullopt);
    line.Number(s.status.ov).Text(run_state_word(s.status.run_state));
    for (std::size_t i = 0; i < panel_order.size(); ++i) {
        // in_force is indexed by position in panel_order, the order the header uses too; a
        // parameter with no value is passed on as none, not as zero times its scale.
        const auto& wire = s.in_force[i];
        line.Number(wire ? std::optional(*wire * parameter(panel_order[i]).scale) : std::nullopt);
    }
    return std::move(line).Finish();
}

std::string event_header() {
    CsvLine line;
    line.Text("time_utc").Text("seconds").Text("event").Text("subject").Text("before");
    line.Text("after").Text("detail");
    return std::move(line).Finish();
}

std::string event_row(const ProcessEvent& e, const Stamp& began) {
    CsvLine line = Stamped(e.at, began);
    line.Text(e.word).Text(e.subject).Text(e.before).Text(e.after).Text(e.detail);
    return std::move(line).Finish();
}

std::string run_header() {
    CsvLine line;
    line.Text("start_utc").Text("start_seconds").Text("duration_s").Text("ended").Text("samples");
    // Gives twelve names, current_min, current_mean, current_max, phase_min and so on, in the
    // order in which run_row hands the four channels to AddExtremes.
    for (const char* name : {"current", "phase", "output_voltage", "poti"})
        for (const char* stat : {"_min", "_mean", "_max"})
            line.Text(std::string(name) + stat);
    line.Text("frequency_Hz").Text("power_percent");
    line.Text("tracking_drift").Text("relative_energy").Text("missing").Text("verdict");
    line.Text("broken");
    return std::move(line).Finish();
}

std::string run_row(const RunSummary& r, const Stamp& began) {
    CsvLine line = Stamped(r.start, began);
    line.Text(seconds_text(r.duration)).Text(r.ended).Number(r.current.count());
    for (const Extremes* e : {&r.current, &r.phase, &r.ov, &r.poti})
        AddExtremes(line, *e);
    line.Number(r.frequency).Number(r.power);
    line.Number(r.tracking_last - r.tracking_first).Fixed(r.energy, 1).Number(r.missing);
    if (r.verdict)
        line.Text(verdict_word(r.verdict->word)).Text(broken_text(*r.verdict));
    else
        line.Text("").Text("");
    return std::move(line).Finish();
}

std::string companion_path(std::string_view record_path, std::string_view kind) {
    std::string_view stem = record_path;
    // The suffix is matched in lower case only and must follow at least one character: "a.csv" has
    // five and becomes "a.events.csv", while a bare ".csv" stays whole and becomes
    // ".csv.events.csv".
    if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".csv") stem.remove_suffix(4);
    return std::string(stem) + "." + std::string(kind) + ".csv";
}

std::array<std::string, 3> record_paths(const std::string& record_path) {
    return {record_path, companion_path(record_path, "events"),
            companion_path(record_path, "runs")};
}

std::string suggested_record_name(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The finished name has 30 characters with a four-digit year, so it fits with room to spare.
    // It counts to the second, so two calls within one second give the same name.
    char name[64];
    std::strftime(name, sizeof name, "quorvane-%Y-%m-%d-%H%M%S.csv", &tm);
    return name;
}
