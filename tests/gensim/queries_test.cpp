// What the simulator answers, byte for byte, and how set and action frames change it.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "harness.h"

namespace gensim_test {
namespace {

// Every field of a status reply, taken apart by position.
struct StatusReply {
    // A reply is "#02?", five fields of three digits at 4, 7, 10, 13 and 16, the run state at 19
    // and CR at 20, 21 bytes in all. The checks are EXPECT because a gtest ASSERT cannot return
    // from a constructor. After a wrong length the fields stay at -1 and the run state at 0, so
    // later comparisons don't pass by chance.
    explicit StatusReply(const std::string& r) : bytes(r) {
        EXPECT_EQ(r.size(), 21u) << r;
        EXPECT_EQ(r.substr(0, 4), "#02?") << r;
        EXPECT_EQ(r.back(), '\r') << r;
        for (size_t i = 4; i < 19 && i < r.size(); ++i)
            EXPECT_TRUE(r[i] >= '0' && r[i] <= '9') << "byte " << i << " of " << r;
        if (r.size() == 21) {
            phase = field(4), current = field(7), tracking = field(10);
            ac_current = field(13), output_voltage = field(16);
            run_state = r[19];
        }
    }
    // Leading zeros don't make the number octal, since stoi reads base 10 by default: "030" gives
    // 30.
    int field(size_t at) const { return std::stoi(bytes.substr(at, 3)); }
    std::string bytes;
    int phase = -1, current = -1, tracking = -1, ac_current = -1, output_voltage = -1;
    char run_state = 0;
};

TEST(Queries, EachQueryIsAnsweredByteForByte) {
    // --still is given where replies are compared exactly; the noise and drift tests leave it out.
    Simulator sim({"--quiet", "--still", "--version", "SR114",  "--set", "f=30000", "--set", "p=75",
                   "--set",   "w=100",   "--set",     "m=0",    "--set", "s=255",   "--set", "d=-5",
                   "--set",   "r=30",    "--set",     "u=4095", "--set", "t=42"});
    Port port(sim.path());
    // A value fills five places, zeros in front, and a sign uses one of them: 75 is sent as 00075
    // and -5 as -0005. The status row splits into 000 000 030 000 000 and run state 0.
    const struct {
        const char* query;
        const char* reply;
    } table[] = {
        {"%05u\r", "#02u04095\r"},
        {"%@05SR\r", "#02SR114\r"},
        {"%05f\r", "#02f30000\r"},
        {"%05s\r", "#02s00255\r"},
        {"%05w\r", "#02w00100\r"},
        {"%05m\r", "#02m00000\r"},
        {"%05p\r", "#02p00075\r"},
        {"%05d\r", "#02d-0005\r"},
        {"%05r\r", "#02r00030\r"},
        {"%05t\r", "#02t00042\r"},
        // Off: no phase, current, AC current or voltage; tracking at its centre, 30.
        {"%05?\r", "#02?0000000300000000\r"},
    };
    for (const auto& row : table)
        EXPECT_EQ(port.ask(row.query), row.reply) << row.query;
}

TEST(Queries, StartValuesLieInsideThePanelsSliderRanges) {
    Simulator sim({"--quiet"});
    Port port(sim.path());
    const struct {
        char letter;
        int min, max;
    } ranges[] = {{'p', 0, 100}, {'w', 1, 100}, {'m', 0, 100},  {'s', 0, 255},
                  {'d', 0, 255}, {'r', 0, 30},  {'u', 0, 4095}, {'t', 0, 100}};
    for (const auto& range : ranges) {
        std::string reply = port.ask(std::string("%05") + range.letter + "\r");
        // The length is asserted first so that the five digits cut out below are known to be
        // there. From "#02p00075\r", substr(4, 5) takes "00075" and leaves the CR.
        ASSERT_EQ(reply.size(), 10u) << reply;
        EXPECT_EQ(reply.substr(0, 4), std::string("#02") + range.letter);
        int value = std::stoi(reply.substr(4, 5));
        EXPECT_GE(value, range.min) << range.letter;
        EXPECT_LE(value, range.max) << range.letter;
    }
}

TEST(Queries, EachVersionCodeIsSentAsGivenWithAFrequencyInItsRange) {
    const struct {
        const char* code;  // nullptr: the default
        const char* reply;
        int min, max;
    } versions[] = {
        {nullptr, "#02SR014\r", 27700, 51800},
        {"SR010", "#02SR010\r", 21435, 40560},
        {"SR011", "#02SR011\r", 17460, 28520},
        {"SR512", "#02SR512\r", 24000, 45000},
        {"SR015", "#02SR015\r", 30000, 50000},
        {"SR016", "#02SR016\r", 11000, 20000},
        // Unknown codes keep the panel's own range.
        {"SRx13", "#02SRx13\r", 21435, 40560},
    };
    // The version is a start option, so each row needs a simulator of its own. No option sets f,
    // so its start value is held only to the bounds of the row.
    for (const auto& v : versions) {
        std::vector<std::string> args{"--quiet"};
        if (v.code) args.insert(args.end(), {"--version", v.code});
        Simulator sim(args);
        Port port(sim.path());
        EXPECT_EQ(port.ask("%@05SR\r"), v.reply);
        std::string f = port.ask("%05f\r");
        ASSERT_EQ(f.substr(0, 4), "#02f") << f;
        EXPECT_GE(std::stoi(f.substr(4, 5)), v.min) << v.reply;
        EXPECT_LE(std::stoi(f.substr(4, 5)), v.max) << v.reply;
    }
}

TEST(Frames, SetFramesChangeLaterRepliesAndAreNotAnswered) {
    Simulator sim({"--quiet", "--still"});
    Port port(sim.path());
    // Three frames go out in one write, so the simulator has to part them at each CR. The last
    // sets u to 0, which must be taken as a value like the others.
    port.send("#05f31000\r#05d-0005\r#05u00000\r");
    EXPECT_EQ(port.collect(150ms), "");
    EXPECT_EQ(port.ask("%05f\r"), "#02f31000\r");
    EXPECT_EQ(port.ask("%05d\r"), "#02d-0005\r");
    EXPECT_EQ(port.ask("%05u\r"), "#02u00000\r");
}

TEST(Frames, OtherAddressesAndStrayBytesAreSkippedToTheNextCR) {
    Simulator sim({"--quiet", "--set", "f=30000"});
    Port port(sim.path());
    // The pieces in turn: three frames for address 07, a good query behind junk, two control
    // bytes, a set frame with one digit instead of five, an unknown letter and a capital F. Had
    // #07f12345 or #05f1 been obeyed, the last reply would not be 30000.
    port.send("#07f12345\r%07f\r%@07SR\rjunk%05f\r\x01\x02\r#05f1\r%05x\r%05F\r");
    EXPECT_EQ(port.collect(150ms), "");
    // A frame that arrives in pieces is still one frame.
    port.send("%0");
    // The pause makes it likely that the simulator reads the two halves separately.
    std::this_thread::sleep_for(30ms);
    port.send("5f\r");
    EXPECT_EQ(port.reply(), "#02f30000\r");
}

TEST(Frames, ActionFramesDriveTheRunStateAndAreNotAnswered) {
    Simulator sim({"--quiet", "--still"});
    Port port(sim.path());
    EXPECT_EQ(StatusReply(port.ask("%05?\r")).run_state, '0');

    port.send("@05start\r");
    EXPECT_EQ(port.collect(150ms), "");
    StatusReply on(port.ask("%05?\r"));
    EXPECT_EQ(on.run_state, '1');
    EXPECT_GT(on.current, 0);
    EXPECT_GT(on.output_voltage, 0);
    EXPECT_EQ(on.tracking, 30);

    port.send("@05wr\r");
    EXPECT_EQ(port.collect(150ms), "");
    // The whole reply can be compared because --still holds the readings. It shows that the write
    // action changes neither the run state nor a measurement.
    EXPECT_EQ(port.ask("%05?\r"), on.bytes);

    port.send("@05stop\r");
    EXPECT_EQ(port.ask("%05?\r"), "#02?0000000300000000\r");
}

TEST(Life, OutputVoltageFrom750IsOvervoltage) {
    Simulator sim({"--quiet", "--still", "--set", "p=100", "--set", "u=4095"});
    Port port(sim.path());
    port.send("@05start\r");
    // No wait is needed after the start frame: frames on the line are handled in order, so the
    // query sees its effect.
    StatusReply high(port.ask("%05?\r"));
    EXPECT_GE(high.output_voltage, 750);
    EXPECT_EQ(high.run_state, '3');

    // Less power brings the voltage back under 750 and the run state from 3 to 1 with no new start
    // frame, so overvoltage is not latched.
    port.send("#05p00050\r");
    StatusReply lower(port.ask("%05?\r"));
    EXPECT_LT(lower.output_voltage, 750);
    EXPECT_EQ(lower.run_state, '1');
}

TEST(Life, BlockingComesFromTheOptionAndSIGUSR1) {
    Simulator sim({"--quiet", "--still", "--block"});
    Port port(sim.path());
    port.send("@05start\r");
    StatusReply blocked(port.ask("%05?\r"));
    EXPECT_EQ(blocked.run_state, '2');
    EXPECT_EQ(blocked.current, 0);

    sim.signal(SIGUSR1);
    // A signal does not queue behind the bytes on the line, so the test has to give it time to
    // take effect before it asks.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(StatusReply(port.ask("%05?\r")).run_state, '1');
    sim.signal(SIGUSR1);
    std::this_thread::sleep_for(100ms);
    // The second signal blocks again, so SIGUSR1 toggles the state rather than only clearing it.
    EXPECT_EQ(StatusReply(port.ask("%05?\r")).run_state, '2');
}

TEST(Life, RunningMeasurementsFollowPowerWithNoiseInsideTheBarRanges) {
    Simulator sim({"--quiet", "--seed", "1", "--set", "p=10", "--set", "u=0"});
    Port port(sim.path());
    port.send("@05start\r");
    // The readings get time to follow the start and, further down, the new power, before they are
    // judged.
    std::this_thread::sleep_for(1500ms);
    const int low = StatusReply(port.ask("%05?\r")).current;

    port.send("#05p00090\r#05u03000\r");
    std::this_thread::sleep_for(1500ms);
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        StatusReply s(port.ask("%05?\r"));
        // The reading at p=10 and u=0 is the base. A margin of 200 keeps noise from passing for
        // the effect of more power.
        EXPECT_GT(s.current, low + 200);
        EXPECT_LE(s.phase, 999);
        EXPECT_LE(s.current, 700);
        EXPECT_LE(s.tracking, 60);
        // Voltage and run state come from the same reply, so the rule can be checked whichever
        // side of 750 the noise puts this sample on.
        EXPECT_EQ(s.run_state, s.output_voltage >= 750 ? '3' : '1');
        // The set keeps distinct replies only. Eight identical samples would leave one entry and
        // fail the check after the loop.
        seen.insert(s.bytes);
        std::this_thread::sleep_for(120ms);
    }
    EXPECT_GT(seen.size(), 1u) << "the readings carry no noise";
}

TEST(Life, ThePotentiometerDrifts) {
    Simulator sim({"--quiet", "--set", "t=50"});
    Port port(sim.path());
    const std::string first = port.ask("%05t\r");
    std::this_thread::sleep_for(1000ms);
    const std::string later = port.ask("%05t\r");
    ASSERT_EQ(later.substr(0, 4), "#02t");
    EXPECT_NE(first, later);
    // Drift has to show within a second yet stay within 20 of the start, that is from 30 to 70.
    EXPECT_LE(std::abs(std::stoi(later.substr(4, 5)) - 50), 20);
}

}  // namespace
}  // namespace gensim_test
