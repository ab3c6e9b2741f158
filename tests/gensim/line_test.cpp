// The program around the generator: its options, the line and its link, reconnecting,
// hang-ups and restarts, signals and the trace.

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "harness.h"

namespace gensim_test {
namespace {

namespace fs = std::filesystem;

// A fresh directory for link paths, removed with what is left in it.
struct Scratch {
    Scratch() {
        char name[] = "/tmp/gensim-link-XXXXXX";
        // mkdtemp writes the generated name over the X's, so the template has to be a writable
        // array and not a string literal.
        dir = mkdtemp(name);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so a link to a device
    // leaves the device alone.
    ~Scratch() { fs::remove_all(dir); }
    fs::path operator/(const char* name) const { return dir / name; }
    fs::path dir;
};

TEST(Process, BadOptionsExitWith2AndUsage) {
    // Besides unknown names, missing values and bad values, the list holds options given without
    // the one they need: --restart alone, and --then-version or --then-set without --restart. The
    // last two entries have all they depend on, so only the value itself, XR016 or q=50, is left
    // to be refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--latency"},    {"--latency", "x"},    {"--version", "XY014"},
        {"--version", "SR14"}, {"--set", "q=1"}, {"--set", "f=123456"}, {"--garble", "2"},
        {"--split", "80"},     {"--restart"},
        {"--then-version", "SR016", "--hangup-after", "1"},
        {"--then-set", "p=50", "--hangup-after", "1"},
        {"--then-version", "XR016", "--hangup-after", "1", "--restart"},
        {"--then-set", "q=50", "--hangup-after", "1", "--restart"},
    };
    for (const auto& args : bad) {
        std::string out, err;
        EXPECT_EQ(run_to_end(args, out, err), 2) << args[0];
        EXPECT_NE(err.find("Usage:"), std::string::npos) << args[0];
        // The usage after an error belongs on standard error; standard output, where the path is
        // otherwise read from, stays empty. With --help it goes to standard output instead.
        EXPECT_EQ(out, "") << args[0];
    }
    std::string out, err;
    EXPECT_EQ(run_to_end({"--help"}, out, err), 0);
    EXPECT_NE(out.find("--hangup-after"), std::string::npos);
}

TEST(Process, StopSignalsEndCleanlyAndRemoveTheLink) {
    Scratch scratch;
    for (int number : {SIGTERM, SIGINT}) {
        const fs::path link = scratch / "generator";
        Simulator sim({"--quiet", "--link", link});
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), sim.path());
        // The temporary Port closes at the end of this statement, so the signal arrives with no
        // reader on the line.
        EXPECT_EQ(Port(link).ask("%@05SR\r"), "#02SR014\r");
        sim.signal(number);
        EXPECT_EQ(sim.wait_exit(), 0) << number;
        // symlink_status looks at the link itself. A plain exists(link) follows it and would also
        // be false for a dangling link left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << number;
    }
}

TEST(Process, LinkReplacesASymbolicLinkButNeverAFile) {
    Scratch scratch;
    const fs::path link = scratch / "generator";
    fs::create_symlink("/dev/null", link);
    {
        Simulator sim({"--quiet", "--link", link});
        EXPECT_EQ(fs::read_symlink(link), sim.path());
    }
    fs::remove(link);
    // The temporary stream is flushed and closed at the end of the statement, so the text is on
    // disk before the program starts.
    std::ofstream(link) << "keep me";
    std::string out, err;
    // The options are valid here, so the exit code is 1 for a run that failed, not the 2 of a
    // usage error.
    EXPECT_EQ(run_to_end({"--quiet", "--link", link}, out, err), 1);
    EXPECT_NE(err.find("no symbolic link"), std::string::npos) << err;
    std::string kept;
    std::getline(std::ifstream(link), kept);
    EXPECT_EQ(kept, "keep me");
}

TEST(Process, KeepsServingWhenThePortIsClosedAndOpenedAgain) {
    Simulator sim({"--quiet", "--set", "f=30000"});
    for (int round = 0; round < 3; ++round) {
        // The port closes at the end of each round, so the next one opens the same path anew while
        // the same child goes on.
        Port port(sim.path());
        EXPECT_EQ(port.ask("%05f\r"), "#02f30000\r") << "round " << round;
    }
}

TEST(Process, HangupClosesTheLineAndEnds) {
    Scratch scratch;
    const fs::path link = scratch / "generator";
    Simulator sim({"--quiet", "--link", link, "--hangup-after", "0.5"});
    Port port(link);
    EXPECT_EQ(port.ask("%05w\r").substr(0, 4), "#02w");
    EXPECT_TRUE(port.hung_up(5000ms));
    EXPECT_EQ(sim.wait_exit(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(Process, RestartComesBackOnTheSameLinkWithAFreshLine) {
    Scratch scratch;
    const fs::path link = scratch / "generator";
    Simulator sim(
        {"--quiet", "--link", link, "--hangup-after", "0.5", "--restart=100", "--set", "f=30000"});
    {
        Port port(link);
        // Moves f away from the 30000 of the command line, so the last check can tell kept state
        // from start options applied again.
        port.send("#05f31000\r");
        EXPECT_TRUE(port.hung_up(5000ms));
    }
    // Waiting for the new path first keeps the link checks below from running while the line is
    // still down.
    const std::string again = sim.next_line();
    ASSERT_FALSE(again.empty());
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), again);
    // The generator kept its state across the hang-up.
    EXPECT_EQ(Port(link).ask("%05f\r"), "#02f31000\r");
}

TEST(Process, RestartCanComeBackAsAnotherGenerator) {
    Scratch scratch;
    const fs::path link = scratch / "generator";
    Simulator sim({"--quiet", "--link", link, "--hangup-after", "0.5", "--restart=100", "--set",
                   "f=30000", "--then-version", "SR016", "--then-set", "p=50", "--then-set",
                   "u=1500"});
    {
        Port port(link);
        EXPECT_EQ(port.ask("%@05SR\r"), "#02SR014\r");
        // Moves w to 70, so the 60 expected after the restart shows that the first generator's
        // state is gone.
        port.send("#05w00070\r");
        EXPECT_EQ(port.ask("%05w\r"), "#02w00070\r");
        EXPECT_TRUE(port.hung_up(5000ms));
    }
    ASSERT_FALSE(sim.next_line().empty());
    // The other generator: its own version, its version's start frequency, the values given
    // for it and the start values for the rest; nothing of the first one's state.
    const std::map<std::string, std::string> answers = {
        {"%@05SR\r", "#02SR016\r"}, {"%05f\r", "#02f15000\r"}, {"%05p\r", "#02p00050\r"},
        {"%05u\r", "#02u01500\r"},  {"%05w\r", "#02w00060\r"},
    };
    Port port(link);
    for (const auto& [query, reply] : answers) EXPECT_EQ(port.ask(query), reply) << query;
    // It stays the other generator over the next restarts.
    EXPECT_TRUE(port.hung_up(5000ms));
    ASSERT_FALSE(sim.next_line().empty());
    EXPECT_EQ(Port(link).ask("%@05SR\r"), "#02SR016\r");
}

TEST(Process, ServesAnExistingSerialDevice) {
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // The simulator opens the slave side by its name; the test keeps only the master and plays the
    // panel on it.
    close(slave);
    Port port = Port::adopt(master);
    Simulator sim({"--quiet", "--device", name, "--set", "f=30000"});
    EXPECT_EQ(sim.path(), name);
    EXPECT_EQ(port.ask("%05f\r"), "#02f30000\r");
    EXPECT_EQ(port.ask("%@05SR\r"), "#02SR014\r");
}

TEST(Process, TheTraceShowsEveryFrameWithItsTime) {
    Simulator sim({"--set", "f=30000"});
    Port port(sim.path());
    EXPECT_EQ(port.ask("%05f\r"), "#02f30000\r");
    port.send("\x01\\\r");
    // Nothing is expected back; the window gives the simulator time to read the bytes and write
    // them to the trace.
    port.collect(100ms);
    const std::string trace = sim.trace();
    EXPECT_NE(trace.find(" ms rx %05f\\r"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" ms tx #02f30000\\r"), std::string::npos) << trace;
    // The trace escapes what cannot be printed: the byte 1 becomes \x01, one backslash becomes
    // two, and the CR becomes \r.
    EXPECT_NE(trace.find(" ms rx \\x01\\\\\\r"), std::string::npos) << trace;

    Simulator quiet({"--quiet"});
    Port quiet_port(quiet.path());
    // A full 10-byte answer proves that frames did pass, so the empty trace below is due to
    // --quiet and not to an idle line.
    EXPECT_EQ(quiet_port.ask("%05f\r").size(), 10u);
    EXPECT_EQ(quiet.trace(), "");
}

}  // namespace
}  // namespace gensim_test
