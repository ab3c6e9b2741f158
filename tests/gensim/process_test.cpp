// A process played by the simulator: scripted runs, each under a load of its own that the
// seed decides.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace gensim_test {
namespace {

using namespace std::chrono_literals;

struct Seen {
    char state;
    int current;
};

// Status replies for a while, one each 50 ms.
std::vector<Seen> Watch(const Port& port, std::chrono::milliseconds how_long) {
    std::vector<Seen> seen;
    const auto end = std::chrono::steady_clock::now() + how_long;
    while (std::chrono::steady_clock::now() < end) {
        const std::string r = port.ask("%05?\r");
        if (r.size() == 21) seen.push_back({r[19], std::stoi(r.substr(7, 3))});
        std::this_thread::sleep_for(50ms);
    }
    return seen;
}

TEST(Process, ScriptedRunsComeAndGoEachUnderTheLoadTheSeedDraws) {
    const std::vector<std::string> args = {"--still", "--baud", "0",      "--cycle", "0.6,0.4",
                                           "--shift", "60,0,0", "--seed", "11"};
    Simulator sim(args);
    Port port(sim.path());
    const std::vector<Seen> seen = Watch(port, 2600ms);
    // Off first, then on and off again in turn; each run's current is level within the run.
    std::vector<std::vector<int>> runs;
    char before = '0';
    for (const Seen& s : seen) {
        if (s.state == '1' && before != '1') runs.emplace_back();
        if (s.state == '1') runs.back().push_back(s.current);
        before = s.state;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().state, '0');
    ASSERT_GE(runs.size(), 2u) << sim.trace();
    for (const auto& run : runs)
        for (int c : run)
            EXPECT_EQ(c, run.front()) << "a run under one load, with --still";
    EXPECT_NE(runs[0].front(), runs[1].front()) << "each run its own load";

    // The same seed plays the same loads.
    Simulator again(args);
    Port other(again.path());
    const std::vector<Seen> replay = Watch(other, 1400ms);
    int first = -1;
    for (const Seen& s : replay)
        if (s.state == '1' && first < 0) first = s.current;
    EXPECT_EQ(first, runs[0].front());
}

// Run states on a schedule: blocking for its share of each period while started, and the run
// state of the readings otherwise; an off generator reports off.
TEST(Process, ScheduledRunStatesComeAndGoWhileStarted) {
    Simulator sim({"--still", "--baud", "0", "--blocking-for", "0.4,1", "--overvoltage-for",
                   "0.3,100"});
    Port port(sim.path());
    for (const Seen& s : Watch(port, 300ms))
        EXPECT_EQ(s.state, '0') << "an off generator reports off";
    port.send("@05start\r");
    const std::vector<Seen> seen = Watch(port, 2600ms);
    std::string states;
    for (const Seen& s : seen)
        if (states.empty() || states.back() != s.state) states += s.state;
    // Overvoltage was over before the start; blocking comes and goes each second.
    EXPECT_EQ(states.find('3'), std::string::npos) << states;
    EXPECT_NE(states.find("212"), std::string::npos) << states << "\n" << sim.trace();
    EXPECT_NE(sim.trace().find("scheduled run state 2"), std::string::npos);
}

TEST(Process, AShiftNeedsACycleAndBadValuesAreRefused) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--shift", "1,2,3"},
                                                 {"--cycle", "1"},
                                                 {"--cycle", "0,1"},
                                                 {"--cycle", "1,2", "--shift", "1,2"},
                                                 {"--cycle", "1,2", "--shift", "1000,0,0"},
                                                 {"--blocking-for", "2,1"},
                                                 {"--overvoltage-for", "1"}}) {
        std::string out, err;
        EXPECT_EQ(run_to_end(args, out, err), 2) << args[0] << " " << args[1];
    }
}

}  // namespace
}  // namespace gensim_test
