// The process observer: what it makes of the model's news, and the runs it sums up from a
// scripted sequence of status readings.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/frames.h"
#include "link/echo.h"
#include "record/process_observer.h"
#include "record/record_rows.h"
#include "tests/support/word_catalogue.h"

namespace {

using namespace std::chrono_literals;

// Collects what the observer tells, on a clock the test moves.
class Script : public ProcessSink {
  public:
    // The members already exist when this body runs, so the observer can be joined up on both
    // sides: the model reports to it, and it reports to this script, which becomes its first sink.
    Script() {
        observer.AddSink(this);
        model.Observe(&observer);
    }
    // The observer is destroyed before the model, as it is declared after it. Taking it off the
    // model's list first leaves no pointer to a dead observer behind.
    ~Script() override { model.Forget(&observer); }

    // A set frame of the operator's value gone out.
    void Write(char letter, std::int32_t value) {
        // WroteParameter is given the letter alone, so the new value has to be in the model before
        // the call.
        model.Move(letter, value);
        model.WroteParameter(letter);
    }

    void Advance(std::chrono::milliseconds d) {
        // Wall and monotonic clock move by the same amount, so the stamps of a test stay
        // consistent in both.
        now.wall += d;
        now.mono += d;
    }
    void Status(std::int32_t current, std::int32_t phase, std::int32_t ov, unsigned char state) {
        // The arguments come as current, phase, but the status itself takes phase first. Tracking
        // is fixed at 30, which counts as zero. The clock moves after the reading is handed over:
        // the reading bears the time before the call, and `now` afterwards is the time of the next
        // step.
        observer.StatusAccepted({phase, current, 30, 0, ov, state});
        Advance(300ms);
    }

    void OnSample(const Sample& s) override { samples.push_back(s); }
    void OnStatusMissed(const Stamp& at) override { missed.push_back(at); }
    void OnEvent(const ProcessEvent& e) override { events.push_back(e); }
    void OnRun(const RunSummary& r) override { runs.push_back(r); }

    Stamp now{std::chrono::system_clock::time_point(1'777'000'000s),
              std::chrono::steady_clock::time_point(500s)};
    GeneratorModel model;
    // The observer is built with the model, so the model must be declared above it. The clock is a
    // lambda that reads `now` at each call, which is how Advance reaches the observer.
    ProcessObserver observer{model, [this] { return now; }};
    std::vector<Sample> samples;
    std::vector<Stamp> missed;
    std::vector<ProcessEvent> events;
    std::vector<RunSummary> runs;
};

TEST(Runs, ARunFromOnToOffWithItsFigures) {
    Script s;
    s.model.AcceptParameter('f', 28000);
    s.model.AcceptParameter('p', 80);
    s.model.AcceptPoti(50);
    s.Status(0, 0, 0, '0');
    // Taken before the call, as Status stamps its reading with this time and only then moves the
    // clock on by 300 ms.
    const Stamp on = s.now;
    s.Status(300, 100, 700, '1');
    s.model.AcceptPoti(56);
    s.Status(320, 104, 760, '1');
    // Written during the run: the run keeps what was in force when it began.
    s.Write('p', 90);
    s.Status(310, 102, 740, '1');
    ASSERT_TRUE(s.runs.empty());
    const Stamp off = s.now;
    s.Status(0, 0, 0, '0');

    ASSERT_EQ(s.runs.size(), 1u);
    const RunSummary& run = s.runs[0];
    EXPECT_EQ(run.start.mono, on.mono);
    EXPECT_EQ(run.start.wall, on.wall);
    EXPECT_EQ(run.duration, off.mono - on.mono);
    EXPECT_EQ(run.duration, 900ms);
    EXPECT_EQ(run.ended, "off");
    EXPECT_EQ(run.frequency, 28000);
    EXPECT_EQ(run.power, 80);
    // The first 25 characters are the start time and its comma. The energy adds, for each reading
    // after the first, current x output voltage x the seconds since the one before: 320 x 760 x
    // 0.3 + 310 x 740 x 0.3 = 141780. The poti is counted once per status reading, 50, 56, 56,
    // hence the mean 54.00. The reading that says off enters none of the figures, so the count is
    // 3.
    EXPECT_EQ(run_row(run, on).substr(25),
              "0.000,0.900,off,3,300,310.00,320,100,102.00,104,700,733.33,760,50,54.00,56,28000,"
              "80,0,141780.0,0,pass,\n");
}

TEST(Runs, EndedByTheLineLostByAnotherStateOrByAConnect) {
    struct Case {
        std::function<void(Script&)> end;
        std::string ended;
        std::chrono::milliseconds duration;
    };
    // The two readings come at 0 and 300 ms and the clock then stands at 600 ms, so each of these
    // endings closes the run there. Where the ending is itself a status reading, its figures of 1
    // are not added, which the count of 2 below confirms.
    const std::vector<Case> cases = {
        {[](Script& s) { s.observer.ConnectionLost("Input/output error"); }, "line_lost", 600ms},
        {[](Script& s) { s.Status(1, 1, 1, '2'); }, "blocking", 600ms},
        {[](Script& s) { s.Status(1, 1, 1, '3'); }, "overvoltage", 600ms},
        {[](Script& s) { s.Status(1, 1, 1, 0); }, "what", 600ms},
        {[](Script& s) { s.observer.Connected("/dev/ttyUSB1"); }, "connect", 600ms},
    };
    for (const Case& c : cases) {
        Script s;
        s.Status(300, 100, 700, '1');
        s.Status(310, 100, 700, '1');
        // A missed status reply does not end a run.
        s.observer.StatusMissed();
        c.end(s);
        ASSERT_EQ(s.runs.size(), 1u) << c.ended;
        EXPECT_EQ(s.runs[0].ended, c.ended);
        EXPECT_EQ(s.runs[0].duration, c.duration) << c.ended;
        EXPECT_EQ(s.runs[0].current.count(), 2);
        // No parameter was accepted before the run began, so its frequency is unknown, not 0.
        EXPECT_FALSE(s.runs[0].frequency.has_value());
    }
}

// A line gone quiet ends the run at its last status reply once replies have stayed away for
// the silence; a reply or two missed does not.
TEST(Runs, StatusRepliesThatStopComingEndTheRunAtTheLastOne) {
    Script s;
    s.Status(300, 100, 700, '1');
    const Stamp last = s.now;
    s.Status(310, 100, 700, '1');
    int missed = 0;
    // The last reply came at 300 ms and the first missed step is at 600 ms. The tenth is at 3300
    // ms, 3 s after that reply, and ends the run. The bound of 100 lets the test fail instead of
    // looping for good if the run never ends.
    while (s.runs.empty() && missed < 100) {
        s.observer.StatusMissed();
        s.Advance(300ms);
        ++missed;
    }
    ASSERT_EQ(s.runs.size(), 1u);
    EXPECT_EQ(missed, 10) << "3 s after the last reply, at the status step that finds it so";
    EXPECT_EQ(s.runs[0].ended, "no_reply");
    // The duration runs to the last reply, 300 ms, and leaves out the silence that followed.
    EXPECT_EQ(s.runs[0].duration, last.mono - s.runs[0].start.mono);
    EXPECT_EQ(s.runs[0].current.count(), 2);
    s.observer.StatusMissed();
    EXPECT_EQ(s.runs.size(), 1u) << "ended once";
    s.Status(320, 100, 700, '1');
    EXPECT_TRUE(s.observer.OpenRun().has_value()) << "replies back: a new run";
}

// A panel held up (suspended, stopped) hears nothing and counts no missed step: the time
// between two replies on the monotonic clock ends the run all the same, at the last reply
// before the gap, and the reply after it opens the next run.
TEST(Runs, APanelHeldUpForLongerThanTheSilenceEndsTheRunAtItsLastReply) {
    Script s;
    s.Status(300, 100, 700, '1');
    const Stamp last = s.now;
    s.Status(310, 100, 700, '1');
    // The gap between the replies is 10.3 s: the 300 ms that Status moved the clock by and these
    // 10 s. StatusMissed is never called here, so the next reply alone has to reveal the silence.
    s.Advance(10s);
    const Stamp after = s.now;
    s.Status(320, 100, 700, '1');
    ASSERT_EQ(s.runs.size(), 1u);
    EXPECT_EQ(s.runs[0].ended, "no_reply");
    EXPECT_EQ(s.runs[0].duration, last.mono - s.runs[0].start.mono);
    ASSERT_TRUE(s.observer.OpenRun().has_value());
    EXPECT_EQ(s.observer.OpenRun()->start.mono, after.mono);
    // A gap just short of the silence keeps the run.
    s.Advance(2700ms - 300ms);
    // Status had already moved the clock by 300 ms, so with the 2400 ms added the gap is 2.7 s,
    // under the 3 s that end a run.
    s.Status(330, 100, 700, '1');
    EXPECT_EQ(s.runs.size(), 1u);
}

// The figures beyond the extremes: missed status steps, the tracking's drift and the sum of
// current x output voltage x the seconds between replies.
TEST(Runs, CountTheMissedRepliesTheDriftAndTheRelativeEnergy) {
    Script s;
    // The status is passed directly because Status would fix the tracking at 30. The values 28 and
    // 35 count as -2 and 5. The closing '0' reading, with tracking 33, does not change the last
    // value, nor does it add to the energy.
    s.observer.StatusAccepted({100, 200, 28, 0, 500, '1'});
    s.Advance(300ms);
    s.observer.StatusMissed();
    s.Advance(300ms);
    s.observer.StatusAccepted({100, 300, 35, 0, 400, '1'});
    s.Advance(300ms);
    s.observer.StatusAccepted({100, 100, 33, 0, 200, '0'});
    ASSERT_EQ(s.runs.size(), 1u);
    const RunSummary& run = s.runs[0];
    EXPECT_EQ(run.missing, 1);
    EXPECT_EQ(run.tracking_first, -2);
    EXPECT_EQ(run.tracking_last, 5);
    // The missed step in between does not split the interval: the whole 0.6 s is weighted with the
    // figures of the reply that ends it.
    EXPECT_DOUBLE_EQ(run.energy, 300.0 * 400 * 0.6) << "the second reply, 0.6 s after the first";
}

// A stalled line fails the same frames every few ticks: each kind of frame is told once when
// it first fails and once more, with its count, when the line is back.
TEST(ProcessEvents, AStalledLineTellsEachFrameKindOnceAndItsCountAtTheEnd) {
    Script s;
    s.observer.ConnectionLost("Cannot write to /dev/ttyUSB0: the line took 0 of 10 bytes");
    for (int i = 0; i < 90; ++i) {
        // Every third failure is the setting frame, 30 in the loop, and the other 60 are the
        // query. The clock moves 53 ms after each, so the first setting fails at 0 and the first
        // query at 53 ms.
        s.observer.WriteFailed(i % 3 ? query_frame({'t', query_t}) : setting_frame(5, 'p', 80),
                               "stalled");
        s.Advance(53ms);
    }
    // The same setting with another value belongs to the same kind, so it is not told anew but
    // raises the count to 31.
    s.observer.WriteFailed(setting_frame(5, 'p', 90), "stalled");
    s.observer.ConnectionBack();
    std::vector<std::string> seen;
    for (const ProcessEvent& e : s.events)
        seen.push_back(e.word + " " + e.subject + " " + e.after + " " + e.detail);
    // The first failure shows the frame in full, the closing line only its kind, without the
    // value. Both spans end when the line is back at 90 x 53 ms = 4.770 s; the query's began one
    // step later, hence 4.717 s. The closing lines come before line_back.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "line_lost   Cannot write to /dev/ttyUSB0: the line took 0 of 10 bytes",
                        "send_failed #05p00080\\r  stalled",
                        "send_failed %05t\\r  stalled",
                        "send_failed_end #05p 31 in 4.770 s",
                        "send_failed_end %05t 60 in 4.717 s",
                        "line_back   ",
                    }));
    EXPECT_EQ(event_text(s.events[3]), "#05p not sent 31 times in 4.770 s");
    EXPECT_TRUE(is_fault(s.events[3].kind));

    // A new episode is told afresh.
    s.observer.WriteFailed(query_frame({'t', query_t}), "stalled");
    // The count of the last episode is dropped when the line comes back, so the query, already
    // told once, is told again.
    EXPECT_EQ(s.events.back().word, "send_failed");
}

TEST(Runs, TheLineBackWithTheGeneratorStillOnStartsANewRun) {
    Script s;
    s.Status(300, 100, 700, '1');
    s.observer.ConnectionLost("Input/output error");
    s.Advance(5s);
    s.observer.ConnectionBack();
    // The line being back does not open a run by itself; only a reading that says on does, and the
    // new run starts at that reading.
    EXPECT_FALSE(s.observer.OpenRun().has_value());
    const Stamp back = s.now;
    s.Status(305, 100, 700, '1');
    s.Advance(700ms);

    ASSERT_EQ(s.runs.size(), 1u);
    const auto open = s.observer.OpenRun();
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->start.mono, back.mono);
    // An open run is measured up to the present moment: the 300 ms from Status and the 700 ms
    // added. Its ending reads still_on until it is closed.
    EXPECT_EQ(open->duration, 1000ms);
    EXPECT_EQ(open->ended, "still_on");
    EXPECT_EQ(open->current.min(), 305);
}

// Calls one of the model's notifications.
using Notify = std::function<void(ProcessObserver&)>;

TEST(ProcessEvents, EachNotificationAsTheEventsFileAndTheListShowIt) {
    struct Case {
        Notify notify;
        std::string word, subject, before, after, detail, text;
        bool fault;
    };
    const VersionRow* sr14 = &version_table[3];
    // The notifications are called on the observer directly, without the model. A parameter with
    // no earlier value is worded "set to", one with an earlier value as a change with an arrow.
    // The PWM period is told in milliseconds, so 50 on the wire becomes 500. The carriage return
    // of a frame is shown as \r, and a state byte of 0 as "what".
    const std::vector<Case> cases = {
        {[](ProcessObserver& o) { o.Connected("/dev/ttyUSB0"); }, "connect", "/dev/ttyUSB0", "", "",
         "", "Connected to /dev/ttyUSB0", false},
        {[](ProcessObserver& o) { o.ConnectFailed("COM3", "Permission denied"); }, "connect_failed",
         "COM3", "", "", "Permission denied", "Connect to COM3 failed: Permission denied", true},
        {[](ProcessObserver& o) { o.ConnectionLost("Input/output error"); }, "line_lost", "", "",
         "", "Input/output error", "Line lost: Input/output error", true},
        {[](ProcessObserver& o) { o.ConnectionBack(); }, "line_back", "", "", "", "", "Line back",
         false},
        {[](ProcessObserver& o) { o.LineEchoes(); }, "line_echoes", "", "", "", echo_meaning,
         "Line echoes the frames sent (RS-485 adapter without echo suppression)", false},
        {[](ProcessObserver& o) {
             o.WriteFailed(query_frame({'?', query_status}), "Timed out");
         },
         "send_failed", "%05?\\r", "", "", "Timed out", "%05?\\r not sent: Timed out", true},
        {[](ProcessObserver& o) { o.ActionSent(Action::start); }, "start", "start", "", "", "",
         "Start", false},
        {[](ProcessObserver& o) { o.ActionSent(Action::stop); }, "stop", "stop", "", "", "", "Stop",
         false},
        {[](ProcessObserver& o) { o.ActionSent(Action::write); }, "write", "write", "", "", "",
         "Write", false},
        {[](ProcessObserver& o) { o.ActionFailed(Action::stop, "Timed out"); }, "stop_failed",
         "stop", "", "", "Timed out", "Stop not sent: Timed out", true},
        {[](ProcessObserver& o) { o.ReadPassStarted(); }, "read", "", "", "", "", "Read", false},
        {[](ProcessObserver& o) { o.ParameterWritten('w', std::nullopt, 50); }, "parameter",
         "pwm_period_ms", "", "500", "", "PWM period set to 500 ms", false},
        {[](ProcessObserver& o) { o.ParameterWritten('p', 80, 90); }, "parameter", "power_percent",
         "80", "90", "", "Power 80 \u2192 90 %", false},
        {[](ProcessObserver& o) { o.ParameterWritten('s', 7, 9); }, "parameter", "fast_sweeping",
         "7", "9", "", "Fast sweeping 7 \u2192 9", false},
        {[sr14](ProcessObserver& o) { o.VersionAccepted("SR014", sr14); }, "version", "SR014", "",
         "", "SR14", "Version SR014 (SR14)", false},
        {[](ProcessObserver& o) { o.VersionAccepted("SR099", nullptr); }, "version", "SR099", "",
         "", "unknown generator", "Version SR099 (unknown generator)", false},
        {[](ProcessObserver& o) { o.VersionRejected(); }, "version_not_read", "", "", "", "",
         "Version not read", true},
        {[](ProcessObserver& o) { o.RunStateChanged(0, '1'); }, "run_state", "", "what", "on", "",
         "Run state what \u2192 on", false},
        {[](ProcessObserver& o) { o.RunStateChanged('1', '3'); }, "run_state", "", "on",
         "overvoltage", "", "Run state on \u2192 overvoltage", false},
    };
    for (const Case& c : cases) {
        // A new script for each case, so that no earlier connection, run or failure affects what
        // is told.
        Script s;
        c.notify(s.observer);
        // An assertion, not an expectation, because back() on an empty vector is undefined.
        ASSERT_FALSE(s.events.empty()) << c.word;
        const ProcessEvent& e = s.events.back();
        EXPECT_EQ(e.word, c.word);
        EXPECT_EQ(e.subject, c.subject) << c.word;
        EXPECT_EQ(e.before, c.before) << c.word;
        EXPECT_EQ(e.after, c.after) << c.word;
        EXPECT_EQ(e.detail, c.detail) << c.word;
        EXPECT_EQ(event_text(e), c.text);
        EXPECT_EQ(is_fault(e.kind), c.fault) << c.word;
        EXPECT_EQ(e.at.mono, s.now.mono);
    }
}

// The few texts a port's failure is told with.
const std::map<std::string, std::string> kPortWords = {
    {"Trend|Connect to %1 failed: %2", "Verbinden mit %1 fehlgeschlagen: %2"},
    {"Errors|Cannot open %1: %2", "%1 kann nicht ge\u00f6ffnet werden: %2"},
    {"Errors|in use by %1 (PID %2)", "belegt von %1 (PID %2)"},
    {"Trend|MQTT lost: %1", "MQTT getrennt: %1"},
    {"Plant|the connection was closed", "die Verbindung wurde geschlossen"},
};

// The events file keeps the port's failure in English; the events list says it in the
// window's language, names and numbers as they came.
TEST(ProcessEvents, APortsFailureIsListedInTheWindowsLanguageAndFiledInEnglish) {
    Script s;
    s.observer.ConnectFailed(
        "COM3",
        {"Cannot open %1: %2", {"COM3", Message{"in use by %1 (PID %2)", {"minicom", "812"}}}});
    ASSERT_FALSE(s.events.empty());
    // A copy, because the Note below adds to s.events and may move its elements, which would leave
    // a reference dangling.
    const ProcessEvent e = s.events.back();
    EXPECT_EQ(e.detail, "Cannot open COM3: in use by minicom (PID 812)");
    // The broker's reason, told by the panel's plant bridge.
    s.observer.Note(EventKind::mqtt_lost, "mqtt_lost", "mqtt://plant:1883",
                    Message("the connection was closed").In("Plant"));
    const ProcessEvent& lost = s.events.back();
    EXPECT_EQ(lost.detail, "the connection was closed");
    // The two details were checked in English above. With the German words in place, the same
    // stored events read in German: event_text translates when it is called, down to the message
    // nested inside the reason, while the port, program name and PID stay as they are.
    const WordCatalogue german(kPortWords);
    EXPECT_EQ(event_text(e),
              "Verbinden mit COM3 fehlgeschlagen: COM3 kann nicht ge\u00f6ffnet werden: belegt von "
              "minicom (PID 812)");
    EXPECT_EQ(event_text(lost), "MQTT getrennt: die Verbindung wurde geschlossen");
}

TEST(ProcessEvents, TheOutputVoltageCrossingItsRedThreshold) {
    Script s;
    // Only crossings are told. 750 is the first red value; 900 and 751 stay red and are silent,
    // 749 leaves it, 0 is silent, and 1000 enters it again.
    for (std::int32_t ov : {700, 749, 750, 900, 751, 749, 0, 1000})
        s.Status(0, 0, ov, '1');
    std::vector<std::string> seen;
    for (const ProcessEvent& e : s.events)
        if (e.kind != EventKind::run_begun) seen.push_back(e.word + " " + e.after);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"output_voltage_red 750", "output_voltage_below_red 749",
                                        "output_voltage_red 1000"}));
    // A first reading already red is told too.
    Script first;
    // The state is '0' so that no run begins and the voltage event is the only one; with '1' a
    // run_begun event would be there too, which is what the filter above leaves out.
    first.Status(0, 0, 800, '0');
    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_EQ(event_text(first.events[0]), "Output voltage 800, red");
}

TEST(ProcessSamples, CarryTheLastPotiTheParametersInForceAndTheAcCurrentRow) {
    Script s;
    s.Status(1, 2, 3, '0');
    s.model.AcceptPoti(42);
    s.model.AcceptParameter('f', 28000);
    s.model.AcceptParameter('w', 100);
    // A version without a table row says nothing about the AC current, so the samples go on
    // counting it as present.
    s.model.AcceptVersion("SR099", nullptr);
    s.Status(1, 2, 3, '0');
    s.Write('w', 20);
    s.model.AcceptVersion("SR016", &version_table[5]);
    // A missed reply makes no sample, only a stamp of its own, which is why three samples are
    // expected from four steps.
    s.observer.StatusMissed();
    s.Advance(300ms);
    s.Status(1, 2, 3, '0');

    // Each sample keeps what was in force when it was taken: the later write of 20 leaves the 100
    // of the second sample alone. Index 0 is 'f' and index 6 is 'w', the record's order.
    ASSERT_EQ(s.samples.size(), 3u);
    EXPECT_FALSE(s.samples[0].poti.has_value());
    EXPECT_EQ(s.samples[0].in_force, ParametersInForce{});
    EXPECT_TRUE(s.samples[0].has_acc);
    EXPECT_EQ(s.samples[1].poti, 42);
    EXPECT_EQ(s.samples[1].in_force[0], 28000);
    EXPECT_EQ(s.samples[1].in_force[6], 100);
    EXPECT_TRUE(s.samples[1].has_acc) << "an unknown generator keeps its AC current row";
    EXPECT_EQ(s.samples[2].in_force[6], 20);
    EXPECT_FALSE(s.samples[2].has_acc);
    ASSERT_EQ(s.missed.size(), 1u);
    EXPECT_LT(s.missed[0].mono, s.samples[2].at.mono);
}

// A sink that makes news while it is told, as one that acts on what it hears would.
class Echo : public ProcessSink {
  public:
    explicit Echo(ProcessObserver& observer) : observer_(observer) {}
    void OnEvent(const ProcessEvent& e) override {
        // Calls back into the observer while it is still telling its sinks. It answers to
        // "connect" alone, so its own "read" does not set it off again.
        if (e.word == "connect") observer_.ReadPassStarted();
    }

  private:
    ProcessObserver& observer_;
};

TEST(ProcessEvents, NewsMadeWhileASinkIsToldReachesEverySinkAfter) {
    Script s;
    Echo echo(s.observer);
    // Serves only as a sink here; its own model and observer are given nothing to tell.
    Script last;
    s.observer.AddSink(&echo);
    s.observer.AddSink(&last);
    // The script hears first, then the echo, then `last`. If the news made by the echo were passed
    // on at once, `last` would hear "read" before "connect"; it has to wait until "connect" has
    // reached each sink.
    s.observer.Connected("/dev/ttyUSB0");
    std::vector<std::string> first_heard, last_heard;
    for (const ProcessEvent& e : s.events)
        first_heard.push_back(e.word);
    for (const ProcessEvent& e : last.events)
        last_heard.push_back(e.word);
    EXPECT_EQ(first_heard, (std::vector<std::string>{"connect", "read"}));
    EXPECT_EQ(last_heard, first_heard) << "the sink added last hears the same order";
}

}  // namespace
