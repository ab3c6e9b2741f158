// The real program judging the runs the real simulator plays: scripted runs under loads the
// seed draws, some inside and some outside the windows of --limits; replies left out; a run
// cut by a silence and by the line's loss. What the runs file and the events file say, and
// a reader's check of the runs file with pandas.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "record/record_rows.h"
#include "tests/gensim/harness.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Row = std::map<std::string, std::string>;

// The simulator with --still and the panel's start values (power 80, ultrasonic power 2000)
// drives a current of 320 before its load.
constexpr int kBaseCurrent = 320;
// The current's mean: a pass within 15 of the base, a suspect within 25, else a reject.
constexpr const char* kLimits = R"({
    "format": "quorvane-parameter-set",
    "format_version": 2,
    "generator_version": "SR014",
    "limits": {
        "current_mean": {"inner": {"min": 305, "max": 335}, "outer": {"min": 295, "max": 345}}
    },
    "parameters": {
        "fast_sweeping": {"unit": "", "value": 12},
        "frequency": {"unit": "Hz", "value": 35000},
        "power": {"unit": "%", "value": 80},
        "pwm_period": {"unit": "10 ms", "value": 60},
        "pwm_ratio": {"unit": "%", "value": 40},
        "sweeping": {"unit": "", "value": 20},
        "tracking_range": {"unit": "", "value": 10},
        "ultrasonic_power": {"unit": "", "value": 2000}
    },
    "saved": "2026-03-14T09:26:53+01:00"
})";

// The fields of one CSV line, RFC 4180 quotes undone.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The rows of a CSV file by the names of its header.
std::vector<Row> Rows(const std::string& file) {
    const std::vector<std::string> lines = Lines(file);
    std::vector<Row> rows;
    if (lines.empty()) return rows;
    const std::vector<std::string> header = Fields(lines[0]);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> fields = Fields(lines[l]);
        Row row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// The panel recording what the simulator plays, judged by kLimits.
class Recording {
  public:
    Recording(const TempDir& dir, const gensim_test::Simulator& sim)
        : record_((dir / "run.csv").string()), limits_((dir / "limits.json").string()) {
        std::ofstream(limits_) << kLimits;
        panel_.emplace(QUORVANE_PATH,
                       std::vector<std::string>{"--port", sim.path(), "--connect", "--record",
                                                record_, "--limits", limits_},
                       ChildStream::Nowhere(), ChildStream::Nowhere());
    }

    std::string Runs() const { return companion_path(record_, "runs"); }
    std::string Events() const { return companion_path(record_, "events"); }

    // Waits until the runs file holds count runs; false when they do not come in time.
    bool WaitForRuns(std::size_t count, std::chrono::seconds wait) const {
        return WaitFor([&] { return Rows(Runs()).size() >= count; }, wait);
    }
    // Waits until the events file has told of count events with this word.
    bool WaitForEvents(const std::string& word, std::size_t count,
                       std::chrono::seconds wait) const {
        return WaitFor([&] { return Events(word).size() >= count; }, wait);
    }
    std::vector<Row> Events(const std::string& word) const {
        std::vector<Row> found;
        for (const Row& e : Rows(Events()))
            if (e.at("event") == word) found.push_back(e);
        return found;
    }
    // Ends the panel as a session's end does; its exit status.
    int End() { return panel_->Stop(SIGTERM); }

  private:
    template <class Test>
    static bool WaitFor(Test test, std::chrono::seconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!test()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    std::string record_, limits_;
    std::optional<ChildProcess> panel_;
};

// The loads of the runs the simulator's trace names, in order.
std::vector<int> CurrentShifts(const std::string& trace) {
    static const std::regex shift("run [0-9]+: load shift current (-?[0-9]+)");
    std::vector<int> shifts;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), shift);
         it != std::sregex_iterator(); ++it)
        shifts.push_back(std::stoi((*it)[1]));
    return shifts;
}

std::string Expected(int current_mean) {
    if (current_mean < 295 || current_mean > 345) return "reject";
    if (current_mean < 305 || current_mean > 335) return "suspect";
    return "pass";
}

// Which of the simulator's runs the first row is: the panel may have connected during a
// run or after it. The runs' currents stand kBaseCurrent above their loads.
std::size_t FirstRunOf(const std::vector<Row>& runs, const std::vector<int>& shifts) {
    for (std::size_t first = 0; first < shifts.size(); ++first) {
        bool all = first + runs.size() <= shifts.size() + 1;
        for (std::size_t i = 0; all && i < runs.size(); ++i)
            all = runs[i].at("ended") == "still_on" ||
                  (first + i < shifts.size() &&
                   std::stoi(runs[i].at("current_mean")) == kBaseCurrent + shifts[first + i]);
        if (all) return first;
    }
    return shifts.size();
}

// Each row of the runs file has its run_begun and its verdict event with the run's start as
// their subject, the verdict's after and detail those of the row.
void ExpectEventsOf(const Recording& recording, const std::vector<Row>& runs) {
    const std::vector<Row> begun = recording.Events("run_begun");
    const std::vector<Row> verdicts = recording.Events("verdict");
    ASSERT_EQ(verdicts.size(), runs.size());
    ASSERT_EQ(begun.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(begun[i].at("subject"), runs[i].at("start_utc"));
        EXPECT_EQ(verdicts[i].at("subject"), runs[i].at("start_utc"));
        EXPECT_EQ(verdicts[i].at("after"), runs[i].at("verdict"));
        EXPECT_EQ(verdicts[i].at("detail"), runs[i].at("broken"));
    }
}

// A reader's check of the runs file: pandas reads one row per run.
void ExpectPandasReads(const Recording& recording, std::size_t runs) {
    ChildProcess check(PYTHON_PATH, {RUNS_CHECK_PATH, recording.Runs(), recording.Events()},
                       ChildStream::Pipe(), ChildStream::Pipe());
    const std::string out = ReadToEnd(check.output());
    const std::string err = ReadToEnd(check.error());
    const int status = check.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << err;
    EXPECT_EQ(out, std::to_string(runs) + " runs, one row each\n") << err;
}

TEST(RunsEndToEnd, EachRunOfTheProcessIsJudgedAsItsLoadSays) {
    TempDir dir;
    gensim_test::Simulator sim(
        {"--still", "--cycle", "1.2,0.6", "--shift", "40,0,0", "--seed", "4"});
    Recording recording(dir, sim);
    ASSERT_TRUE(recording.WaitForRuns(6, 30s)) << Read(recording.Runs());
    ASSERT_EQ(recording.End(), 0);

    const std::vector<Row> runs = Rows(recording.Runs());
    const std::vector<int> shifts = CurrentShifts(sim.trace());
    const std::size_t first = FirstRunOf(runs, shifts);
    ASSERT_LT(first, shifts.size()) << "the runs' currents are not the simulator's loads:\n"
                                    << Read(recording.Runs()) << sim.trace();

    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Row& run = runs[i];
        SCOPED_TRACE("run " + std::to_string(i) + " from " + run.at("start_utc"));
        if (run.at("ended") == "still_on") {
            // The panel ended while it went on: the last row, written as it stood.
            EXPECT_EQ(i, runs.size() - 1);
            EXPECT_EQ(run.at("verdict"), "incomplete");
            EXPECT_EQ(run.at("broken").rfind("ended still_on", 0), 0u) << run.at("broken");
            continue;
        }
        EXPECT_EQ(run.at("ended"), "off");
        EXPECT_EQ(run.at("missing"), "0");
        if (std::stoi(run.at("samples")) < 3) {
            // Caught at its very end when the panel connected.
            EXPECT_EQ(i, 0u);
            EXPECT_EQ(run.at("verdict"), "incomplete");
            continue;
        }
        const int mean = kBaseCurrent + shifts[first + i];
        EXPECT_EQ(run.at("verdict"), Expected(mean));
        const std::string window = Expected(mean) == "reject"    ? mean < 295 ? " < 295" : " > 345"
                                   : Expected(mean) == "suspect" ? mean < 305 ? " < 305" : " > 335"
                                                                 : "";
        EXPECT_EQ(run.at("broken"),
                  window.empty() ? "" : "current_mean " + std::to_string(mean) + window);
        ++seen[run.at("verdict")];
    }
    // The seed's loads: runs inside the windows and outside both.
    EXPECT_GE(seen["pass"], 1);
    EXPECT_GE(seen["reject"], 1);
    ExpectEventsOf(recording, runs);
    ExpectPandasReads(recording, runs.size());
}

TEST(RunsEndToEnd, RepliesLeftOutAreCountedAndTheRestJudged) {
    TempDir dir;
    // Off long enough for several status steps: a panel that hears none of the replies that
    // show it off cannot tell two runs apart.
    gensim_test::Simulator sim(
        {"--still", "--cycle", "1.5,2", "--shift", "40,0,0", "--seed", "4", "--drop", "0.3"});
    Recording recording(dir, sim);
    ASSERT_TRUE(recording.WaitForRuns(4, 30s)) << Read(recording.Runs());
    ASSERT_EQ(recording.End(), 0);

    const std::vector<Row> runs = Rows(recording.Runs());
    const std::vector<int> shifts = CurrentShifts(sim.trace());
    const std::size_t first = FirstRunOf(runs, shifts);
    ASSERT_LT(first, shifts.size()) << "the runs' currents are not the simulator's loads:\n"
                                    << Read(recording.Runs()) << sim.trace();

    int missing = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Row& run = runs[i];
        SCOPED_TRACE("run " + std::to_string(i) + " from " + run.at("start_utc"));
        if (run.at("ended") != "off") continue;
        const int came = std::stoi(run.at("samples"));
        const int left_out = std::stoi(run.at("missing"));
        missing += left_out;
        const std::string beyond = "missing " + std::to_string(left_out) + " of " +
                                   std::to_string(came + left_out) + " status replies > 50 %";
        if (came < 3 || left_out * 2 > came + left_out) {
            EXPECT_EQ(run.at("verdict"), "incomplete");
            if (left_out * 2 > came + left_out) {
                EXPECT_NE(run.at("broken").find(beyond), std::string::npos) << run.at("broken");
            }
            continue;
        }
        // The mean of the replies that came is the load's, each of them being it.
        EXPECT_EQ(run.at("verdict"), Expected(kBaseCurrent + shifts[first + i]));
        EXPECT_EQ(run.at("broken").find("missing"), std::string::npos) << run.at("broken");
    }
    EXPECT_GT(missing, 0) << "no status reply was left out";
    ExpectEventsOf(recording, runs);
}

TEST(RunsEndToEnd, ARunCutBySilenceOrByTheLinesLossIsIncomplete) {
    TempDir dir;
    std::optional<gensim_test::Simulator> sim(
        std::in_place, std::vector<std::string>{"--still", "--cycle", "60,0.3"});
    Recording recording(dir, *sim);
    ASSERT_TRUE(recording.WaitForEvents("run_begun", 1, 20s)) << Read(recording.Events());
    // The generator falls silent for longer than a run survives, then answers again.
    sim->signal(SIGSTOP);
    std::this_thread::sleep_for(4s);
    sim->signal(SIGCONT);
    ASSERT_TRUE(recording.WaitForEvents("run_begun", 2, 20s)) << Read(recording.Events());
    // The simulator ends and its line with it.
    sim.reset();
    ASSERT_TRUE(recording.WaitForRuns(2, 20s)) << Read(recording.Runs());
    ASSERT_EQ(recording.End(), 0);

    const std::vector<Row> runs = Rows(recording.Runs());
    ASSERT_EQ(runs.size(), 2u) << Read(recording.Runs());
    for (const auto& [run, ended] : {std::pair{runs[0], "no_reply"}, {runs[1], "line_lost"}}) {
        EXPECT_EQ(run.at("ended"), ended);
        EXPECT_EQ(run.at("verdict"), "incomplete");
        EXPECT_EQ(run.at("broken").rfind(std::string("ended ") + ended, 0), 0u) << run.at("broken");
    }
    // The silent run ends at its last reply, not when the silence was noticed.
    EXPECT_LT(std::stod(runs[0].at("duration_s")) + 3.0,
              std::stod(runs[1].at("start_seconds")) - std::stod(runs[0].at("start_seconds")));
    ExpectEventsOf(recording, runs);
}

}  // namespace
