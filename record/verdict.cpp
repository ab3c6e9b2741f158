/*
 * Judges a run from its summary. judge_run first gathers what makes the run unfit to judge, then
 * takes the figure of each limit in force from run_figure and tests it with beyond against the
 * outer and the inner window; the gravest finding sets the word. limit_table and RunLimits share
 * one index, which ties a limit to its name and its figure.
 */
#include "record/verdict.h"

#include <string>

std::optional<double> run_figure(const RunSummary& run, std::size_t index) {
    // The name chooses the figure. An entry of limit_table that matches no name or prefix below
    // yields nullopt, and judge_run then calls a run incomplete whenever that limit is set.
    const std::string_view name = limit_table[index].name;
    if (name == "duration_s") return std::chrono::duration<double>(run.duration).count();
    if (name == "tracking_drift") return double(run.tracking_last) - run.tracking_first;
    if (name == "relative_energy") return run.energy;
    if (name == "reference_outside") {
        // Without this, a run compared with no reference would divide by zero.
        if (run.band_replies == 0) return std::nullopt;
        // A percentage: 3 replies outside of 12 give 25.
        return 100.0 * run.band_outside / run.band_replies;
    }
    for (const auto& [channel, extremes] :
         {std::pair{"current_", &run.current}, std::pair{"phase_", &run.phase},
          std::pair{"output_voltage_", &run.ov}, std::pair{"poti_", &run.poti}}) {
        if (!name.starts_with(channel)) continue;
        if (extremes->count() == 0) return std::nullopt;
        // What follows the prefix picks the statistic: "phase_max" leaves "max". An ending other
        // than min or max gives the mean.
        const std::string_view stat = name.substr(std::string_view(channel).size());
        if (stat == "min") return extremes->min();
        if (stat == "max") return extremes->max();
        return extremes->mean();
    }
    return std::nullopt;
}

namespace {

// The end of the window that the figure lies beyond, as "name figure > end"; none inside.
std::optional<std::string> beyond(const char* name, double figure, const Window& window) {
    const std::string head = std::string(name) + " " + limit_number(figure);
    if (window.low && figure < *window.low) return head + " < " + limit_number(*window.low);
    if (window.high && figure > *window.high) return head + " > " + limit_number(*window.high);
    return std::nullopt;
}

}  // namespace

bool run_cut(const RunSummary& run) {
    return run.ended == "line_lost" || run.ended == "no_reply" || run.ended == "connect" ||
           run.ended == "still_on";
}

RunVerdict judge_run(const RunSummary& run, const RunLimits& limits) {
    RunVerdict verdict;
    std::vector<std::string> cut;
    if (run_cut(run)) cut.push_back("ended " + run.ended);
    const int came = run.current.count();
    if (came < kFewestReplies)
        cut.push_back(std::to_string(came) + " status replies < " + std::to_string(kFewestReplies));
    const int expected = came + run.missing;
    // With 10 replies come and 10 missing, 10 > 0.5 × 20 is false and the run is judged; with 11
    // missing, 11 > 10.5 cuts it.
    if (run.missing > kMostMissing * expected)
        cut.push_back("missing " + std::to_string(run.missing) + " of " + std::to_string(expected) +
                      " status replies > " + limit_number(kMostMissing * 100) + " %");

    std::vector<std::string> rejected, suspected;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (!limits[i]) continue;
        const char* name = limit_table[i].name;
        const std::optional<double> figure = run_figure(run, i);
        if (!figure) {
            cut.push_back(std::string(name) + " not read");
            continue;
        }
        // The outer window goes first, so a figure beyond both is listed once, as rejected.
        if (auto outer = beyond(name, *figure, limits[i]->outer))
            rejected.push_back(*outer);
        else if (auto inner = beyond(name, *figure, limits[i]->inner))
            suspected.push_back(*inner);
    }
    verdict.word = !cut.empty()         ? VerdictWord::incomplete
                   : !rejected.empty()  ? VerdictWord::reject
                   : !suspected.empty() ? VerdictWord::suspect
                                        : VerdictWord::pass;
    // All findings are kept, gravest first, so an incomplete run still lists the windows it broke.
    for (auto* part : {&cut, &rejected, &suspected})
        verdict.broken.insert(verdict.broken.end(), part->begin(), part->end());
    return verdict;
}

TColor verdict_colour(VerdictWord word) {
    switch (word) {
        case VerdictWord::pass:
            return RGB(0, 128, 0);
        case VerdictWord::suspect:
            return RGB(160, 95, 0);
        case VerdictWord::reject:
            return RGB(200, 0, 0);
        case VerdictWord::incomplete:
            break;
    }
    return RGB(110, 110, 110);
}
