#pragma once
// The simulator's command line: what it serves, how the generator starts, how the line behaves
// and which faults it plays.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gensim {

struct Options {
    std::string link;    // symbolic link to the served pty; empty for none
    std::string device;  // serve this serial device instead of a new pty
    std::string version = "SR014";
    std::map<char, int> preset;  // start values given with --set, by letter
    bool still = false;          // no noise, no drift: replies follow the state exactly
    bool block = false;          // a started generator reports blocking
    // A process: runs started and stopped by the script, each under its own load.
    std::optional<std::pair<double, double>> cycle;  // on and off seconds
    std::array<int, 3> shift{};                      // most current, phase, output voltage
    // Run states that come and go while the generator is started: the state ('2' blocking,
    // '3' overvoltage) for the first ON seconds of every EVERY seconds of the simulator's life.
    struct StateSchedule {
        char state;
        double on, every;
    };
    std::vector<StateSchedule> schedules;
    int latency_ms = 3;
    int baud = 19200;  // 0 sends every reply in one write, unpaced
    // Faults.
    bool silent = false;
    int late_ms = 0;
    std::optional<int> split_gap_ms;
    double garble_rate = 0.0;
    double drop_rate = 0.0;
    bool echo = false;  // hand back every byte received, as an RS-485 adapter without echo suppression
    double hangup_after_s = 0.0;  // 0: never
    std::optional<int> restart_ms;
    // With a restart: another generator answers on the fresh line, as when the adapter is
    // plugged into another machine. Its version code (empty: the same) and start values.
    std::string then_version;
    std::map<char, int> then_preset;
    bool switches() const { return !then_version.empty() || !then_preset.empty(); }
    std::optional<unsigned long long> seed;
    bool quiet = false;
    bool help = false;
};

// Parses argv. On a bad option returns nothing and puts the reason into error.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

std::string usage(const std::string& program);

}  // namespace gensim
