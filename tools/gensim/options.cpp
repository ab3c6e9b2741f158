/*
 * Turns the argument list into an Options, or into a one-line reason why not. Two tables drive it:
 * plain flags map to an action, options with a value map to a setter that checks the text and
 * stores the result. Both write into the Options being built, so they exist only within the
 * parsing call. Rules that tie options together are checked after the last argument, so their
 * order does not matter there. A repeated option replaces its earlier value, except that presets
 * merge by letter and schedules add up. The help text is separate from the tables and has to be
 * changed along with them.
 */
#include "options.h"

#include <charconv>
#include <cstdlib>
#include <functional>

namespace gensim {
namespace {

// The letters --set and --then-set accept; the help text lists the same ones.
constexpr std::string_view settable = "fpwmsdrut";

// The whole text must be the number: "12x" stops short of the end and fails, as do an empty text,
// a leading space or '+', and overflow. out may already be changed when the range check refuses,
// so callers use it only on true.
bool to_int(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= min && out <= max;
}

bool to_double(const std::string& text, double min, double max, double& out) {
    // strtod would leave end at the start of an empty text, which is also its end, and the text
    // would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // NaN fails both comparisons and infinity exceeds max, so neither gets through although strtod
    // reads them.
    return end == text.c_str() + text.size() && out >= min && out <= max;
}

// A value fits the generator's five-character field: up to five digits, or '-' and four.
bool parse_preset(const std::string& text, std::map<char, int>& preset) {
    long long value = 0;
    // The shortest form is "f=5", three characters. The size is tested first, which keeps the
    // indexing within the text. A letter given twice keeps its last value.
    if (text.size() < 3 || text[1] != '=' || settable.find(text[0]) == std::string_view::npos)
        return false;
    if (!to_int(text.substr(2), -9999, 99999, value)) return false;
    preset[text[0]] = static_cast<int>(value);
    return true;
}

// "A,B" with each part read by part.
template <class Part>
bool pair_of(const std::string& text, Part part) {
    // Cuts at the first comma and hands each part over with its index: "2,10" gives ("2", 0), then
    // ("10", 1). With "1,2,3" the second part is "2,3", which the number readers refuse.
    const auto comma = text.find(',');
    return comma != std::string::npos && part(text.substr(0, comma), 0) &&
           part(text.substr(comma + 1), 1);
}

// Checks the form only; a code outside the known list in the help text passes.
bool valid_version(const std::string& code) {
    return code.size() == 5 && code.compare(0, 2, "SR") == 0;
}

}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    using Setter = std::function<bool(const std::string&)>;
    // Makes a setter tied to one field, for 0 to 600000 ms, which is ten minutes. The field is
    // written only when the text is good.
    auto ms = [](int& field) {
        return Setter([&field](const std::string& v) {
            long long n = 0;
            if (!to_int(v, 0, 600000, n)) return false;
            field = static_cast<int>(n);
            return true;
        });
    };
    auto rate = [](double& field) {
        return Setter([&field](const std::string& v) { return to_double(v, 0.0, 1.0, field); });
    };
    // Schedules are kept in command-line order, and the simulator lets the first one that is on
    // win, so the order of these options sets their priority.
    auto schedule = [&o](char state) {
        return Setter([&o, state](const std::string& v) {
            // Filled locally, so a refused pair adds nothing. On must be shorter than every:
            // "2,10" passes, while "10,10" would never switch off and is refused.
            Options::StateSchedule s{state, 0, 0};
            if (!pair_of(v, [&](const std::string& part, int i) {
                    return to_double(part, 0.05, 1e6, i == 0 ? s.on : s.every);
                }) ||
                s.on >= s.every)
                return false;
            o.schedules.push_back(s);
            return true;
        });
    };
    // Options that take a value; --split and --restart take one only as --opt=VALUE.
    const std::map<std::string, Setter> valued = {
        {"--link", [&](const std::string& v) { return !(o.link = v).empty(); }},
        {"--device", [&](const std::string& v) { return !(o.device = v).empty(); }},
        {"--version", [&](const std::string& v) { return valid_version(o.version = v); }},
        {"--set", [&](const std::string& v) { return parse_preset(v, o.preset); }},
        {"--then-version", [&](const std::string& v) { return valid_version(o.then_version = v); }},
        {"--then-set", [&](const std::string& v) { return parse_preset(v, o.then_preset); }},
        {"--latency", ms(o.latency_ms)},
        {"--late", ms(o.late_ms)},
        {"--baud",
         [&](const std::string& v) {
             long long n = 0;
             // 0 means unpaced and is let through; 1 to 49 are refused.
             if (!to_int(v, 0, 4000000, n) || (n > 0 && n < 50)) return false;
             o.baud = static_cast<int>(n);
             return true;
         }},
        {"--cycle",
         [&](const std::string& v) {
             std::pair<double, double> c;
             // The lower limit of 0.05 s matters: Process::advance subtracts these lengths in a
             // loop, which would not end if both were zero.
             if (!pair_of(v, [&](const std::string& part, int i) {
                     return to_double(part, 0.05, 1e6, i == 0 ? c.first : c.second);
                 }))
                 return false;
             o.cycle = c;
             return true;
         }},
        {"--blocking-for", schedule('2')},
        {"--overvoltage-for", schedule('3')},
        {"--shift",
         [&](const std::string& v) {
             // The first comma splits off the current, and pair_of reads the rest: "5,-3,20"
             // stores 5, then -3 and 20 at places 1 and 2.
             const auto first = v.find(',');
             if (first == std::string::npos) return false;
             long long n = 0;
             if (!to_int(v.substr(0, first), -999, 999, n)) return false;
             o.shift[0] = int(n);
             return pair_of(v.substr(first + 1), [&](const std::string& part, int i) {
                 if (!to_int(part, -999, 999, n)) return false;
                 o.shift[std::size_t(1 + i)] = int(n);
                 return true;
             });
         }},
        {"--garble", rate(o.garble_rate)},
        {"--drop", rate(o.drop_rate)},
        {"--hangup-after",
         [&](const std::string& v) { return to_double(v, 0.001, 1e6, o.hangup_after_s); }},
        {"--seed",
         [&](const std::string& v) {
             long long n = 0;
             // The upper limit is the largest signed 64-bit number, because to_int reads into a
             // long long.
             if (!to_int(v, 0, 0x7fffffffffffffffLL, n)) return false;
             o.seed = static_cast<unsigned long long>(n);
             return true;
         }},
        {"--split=", [&](const std::string& v) { return ms(o.split_gap_ms.emplace())(v); }},
        {"--restart=", [&](const std::string& v) { return ms(o.restart_ms.emplace())(v); }},
    };
    // The bare forms of --split and --restart are here with their defaults; the forms with a value
    // are in the table above, under names ending in '='.
    const std::map<std::string, std::function<void()>> flags = {
        {"--still", [&] { o.still = true; }},        {"--block", [&] { o.block = true; }},
        {"--silent", [&] { o.silent = true; }},      {"--split", [&] { o.split_gap_ms = 60; }},
        {"--restart", [&] { o.restart_ms = 1000; }}, {"--quiet", [&] { o.quiet = true; }},
        {"--echo", [&] { o.echo = true; }},
        {"--help", [&] { o.help = true; }},          {"-h", [&] { o.help = true; }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Looked up with the whole argument, so a bare "--split" matches and leaves the next
        // argument alone, while "--split=20" does not match and goes on below.
        if (auto flag = flags.find(arg); flag != flags.end()) {
            flag->second();
            continue;
        }
        std::string name = arg, value;
        bool has_value = false;
        // Only the first '=' separates: "--set=f=20" gives the name "--set" and the value "f=20".
        if (auto eq = arg.find('='); eq != std::string::npos && arg.starts_with("--")) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            has_value = true;
        }
        auto setter = valued.find(name);
        // Finds the names that end in '=': "--split=20" was cut to "--split", which matches only
        // with the sign put back.
        if (setter == valued.end()) setter = valued.find(name + "=");
        if (setter == valued.end() || (setter->first.ends_with('=') && !has_value)) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (!has_value) {
            if (i + 1 >= args.size()) {
                error = "option '" + name + "' needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, so a value may begin with '-', as
            // in "--shift -3,2,5".
            value = args[++i];
        }
        if (!setter->second(value)) {
            error = "bad value '" + value + "' for " + name;
            return std::nullopt;
        }
    }
    if (o.shift != std::array<int, 3>{} && !o.cycle) {
        error = "--shift needs --cycle";
        return std::nullopt;
    }
    // Zero can only mean that --hangup-after was not given, as its setter takes nothing below
    // 0.001.
    if (o.restart_ms && o.hangup_after_s == 0.0) {
        error = "--restart needs --hangup-after";
        return std::nullopt;
    }
    if (o.switches() && !o.restart_ms) {
        error = "--then-version and --then-set need --restart";
        return std::nullopt;
    }
    return o;
}

// The defaults in this text are typed in by hand; they repeat the initialisers in Options and the
// 60 and 1000 of the flags table.
std::string usage(const std::string& program) {
    return "Usage: " + program + R"( [OPTION]...
Plays the ultrasonic generator on a serial line. By default it creates a
pseudo-terminal and prints, on its first line, the path to open.

Line:
  --link PATH          also make a symbolic link PATH to the served line
                       (an existing symbolic link is replaced, any other file is left alone)
  --device PATH        serve this serial device (19200 8N1, raw) instead of a pty
  --latency MS         wait before each answer (default 3)
  --baud N             pace replies like an N-baud 8N1 line (default 19200; 0 = unpaced)
Generator:
  --version CODE       version code of five characters starting with SR (default SR014;
                       known: SR?10 SR?11 SR?12 SR?14 SR?15 SR?16, the third character free)
  --set L=V            start value of parameter L (f p w m s d r u, or t for the poti);
                       may be repeated
  --cycle ON,OFF       play a process: off for OFF seconds, then on for ON seconds,
                       again and again, as a machine's controller starts it
  --shift C,P,V        with --cycle: each run's load shifts current, phase and output
                       voltage by up to C, P and V (a factor in -1..1 drawn from the seed)
  --still              no noise and no drift: every reply follows from the state alone
  --block              a started generator reports blocking (SIGUSR1 toggles this too)
  --blocking-for ON,EVERY
                       a started generator reports blocking for ON seconds out of every
                       EVERY seconds, from the simulator's start
  --overvoltage-for ON,EVERY
                       the same with overvoltage
  --seed N             seed for noise and faults (default: from the clock, shown in the trace)
Faults:
  --silent             answer nothing
  --echo               hand back every byte received before answering, as a two-wire
                       RS-485 adapter without echo suppression does
  --late MS            answer MS later than the latency
  --split[=MS]         send each reply in two writes, MS apart (default 60)
  --garble RATE        change each byte sent with probability RATE (0 to 1)
  --drop RATE          leave out each reply with probability RATE (0 to 1)
  --hangup-after S     close the line after S seconds (then exit, unless --restart)
  --restart[=MS]       after a hang-up, come back MS later (default 1000) on a fresh line,
                       under the same --link path; the new path is printed as a new line
  --then-version CODE  with --restart: from the first restart on, another generator answers,
                       with this version code (default: the one of --version), its start
                       values and those of --then-set; it starts off
  --then-set L=V       with --restart: a start value of that other generator; may be repeated
Other:
  --quiet              no trace of frames on standard error
  --help               show this text

Exit status: 0 on SIGINT, SIGTERM or a hang-up; 1 when the line cannot be served; 2 on a bad option.
)";
}

}  // namespace gensim
