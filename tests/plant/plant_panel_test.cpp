// The panel against the simulator, publishing to a real mosquitto on 127.0.0.1: the topics and
// their payloads as a subscriber gets them, the status retained and following the line, the
// readings one for one with the record's rows, TLS and a password, and what the window says
// when the broker refuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <QLabel>
#include <QTest>

#include "plant/json_payload.h"
#include "platform/window/application.h"
#include "record/record_rows.h"
#include "record/record_session.h"
#include "tests/gensim/harness.h"
#include "tests/plant/broker.h"
#include "tests/support/panel_control.h"
#include "tests/support/temp_dir.h"
#include "tests/support/file_text.h"
#include "tests/support/window_support.h"
#include "ui/main.h"
#include "ui/plant_view.h"

namespace {

using namespace std::chrono_literals;
using plant_test::Broker;
using plant_test::Member;
using plant_test::Subscriber;
using Clock = std::chrono::steady_clock;

class PlantPanel : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test's body from running, so the tests can count on a
    // window that is on screen.
    void SetUp() override {
        Application->CreateForm(MainForm);
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
    }
    // Empty settings end the session. This runs after the body's locals, the broker among them,
    // are gone, and also when an assertion left the body early, so no session is carried past the
    // test.
    void TearDown() override { MainForm->Plant().Use({}); }

    // The prefix is left at its default, quorvane, which with this name gives the quorvane/bench1
    // topics used throughout.
    MqttSettings Plain(const Broker& broker) const {
        MqttSettings s;
        s.broker = "mqtt://127.0.0.1:" + std::to_string(broker.port());
        s.name = "bench1";
        return s;
    }
    // Goes through the window's controls as the operator does. A failed assertion leaves only this
    // helper: the test is marked failed but its body goes on.
    void Connect(const std::string& path) {
        Control<TComboBox>("CB")->SetText(path);
        QTest::mouseClick(Control<TButton>("BO")->Widget(), Qt::LeftButton);
        ASSERT_TRUE(Control<TComPort>("CP")->Connected());
    }
    static std::string Shown() {
        return MainForm->Widget()->findChild<QLabel*>("mqttState")->text().toStdString();
    }
    // Looks for a part of the line, because its end changes with the retry wait and the drop
    // counts.
    static bool ShowsSoon(const std::string& text, int timeout_ms = 5000) {
        return WaitFor([&] { return Shown().find(text) != std::string::npos; }, timeout_ms);
    }

    TempDir dir;
};

TEST_F(PlantPanel, TopicsPayloadsAndReadingsOneForOneWithTheRecordsRows) {
    Broker broker(dir.path(), {});
    // Subscribed before the panel has a session, so it holds the messages from the first one on.
    Subscriber all(broker.port(), "quorvane/#");
    gensim_test::Simulator sim({"--quiet", "--still"});
    const std::string record = dir.path() + "/run.csv";
    // Recording and publishing are both running before the generator is connected, so the first
    // row and the first reading come from the same reply. The row by row comparison at the end
    // depends on this order.
    ASSERT_TRUE(MainForm->Record().Start(record));
    MainForm->Plant().Use(Plain(broker));
    ASSERT_TRUE(ShowsSoon("MQTT connected to mqtt://127.0.0.1:" + std::to_string(broker.port())))
        << Shown();
    Connect(sim.path());
    ASSERT_TRUE(all.WaitFor("quorvane/bench1/readings", "\"seq\":8", 8000));

    // The status and the parameters wait on the broker for whoever comes later.
    Subscriber later(broker.port(), "quorvane/bench1/+");
    const auto status = later.WaitFor("quorvane/bench1/status", "online");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->retained);
    EXPECT_EQ(Member(status->payload, "line"), "\"ok\"");
    EXPECT_EQ(Member(status->payload, "version_code"), "\"SR014\"");
    EXPECT_EQ(Member(status->payload, "port"), "\"" + sim.path() + "\"");
    EXPECT_EQ(Member(status->payload, "panel_version"), "\"" QUORVANE_VERSION "\"");
    const auto parameters = later.WaitFor("quorvane/bench1/parameters", "frequency_Hz");
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(parameters->retained);
    EXPECT_EQ(Member(parameters->payload, "frequency_Hz"), "35000");
    EXPECT_EQ(Member(parameters->payload, "power_percent"), "80");
    // At least eight readings went out before this subscriber came. One or two live ones may
    // arrive while the waits above run, hence a bound and not zero.
    EXPECT_TRUE(later.On("quorvane/bench1/readings").size() < 3) << "readings are not retained";

    // With no starting time given, a message that has already arrived counts too, so events from
    // the connect above are still found.
    const auto connect = all.WaitFor("quorvane/bench1/events", "\"event\":\"connect\"");
    ASSERT_TRUE(connect);
    EXPECT_EQ(Member(connect->payload, "subject"), "\"" + sim.path() + "\"");
    // The panel's own events of the record go out too: the broker's connect among them.
    const auto connected = all.WaitFor("quorvane/bench1/events", "\"event\":\"mqtt_connected\"");
    ASSERT_TRUE(connected);
    EXPECT_EQ(Member(connected->payload, "subject"), "\"" + Plain(broker).broker + "\"");

    // Both end in the same handler: no reply comes between them.
    MainForm->Record().Stop();
    MainForm->Plant().Use({});
    // The panel signs off with a last status of its own when its session ends. It says the line is
    // closed, although the test has not closed the generator's port.
    const auto offline = all.WaitFor("quorvane/bench1/status", "offline");
    ASSERT_TRUE(offline);
    EXPECT_EQ(Member(offline->payload, "line"), "\"closed\"");
    std::vector<std::string> rows;
    // The file and the broker deliver separately, so the counts are given time to agree. The first
    // line is the header: 9 lines go with 8 readings. Asking for more than one line also keeps the
    // subtraction from wrapping round on an empty file.
    ASSERT_TRUE(WaitFor([&] {
        rows = Lines(record);
        return rows.size() > 1 && rows.size() - 1 == all.On("quorvane/bench1/readings").size();
    })) << rows.size() - 1
        << " rows, " << all.On("quorvane/bench1/readings").size() << " readings";
    const auto readings = all.On("quorvane/bench1/readings");
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // Builds the payload from the record's own row: seconds is left out, and seq, counted from
        // 1, is added last. The texts are compared whole, so the order of members and the way each
        // number is written must match too.
        JsonObject expected =
            record_object(rows[0], rows[i + 1], {"time_utc", "run_state"}, {"seconds"});
        expected.Number("seq", std::int64_t(i + 1));
        EXPECT_EQ(readings[i].payload, std::move(expected).Finish());
        EXPECT_FALSE(readings[i].retained);
    }
}

TEST_F(PlantPanel, TheStatusFollowsTheLineSilentLostAndBack) {
    Broker broker(dir.path(), {});
    Subscriber status(broker.port(), "quorvane/bench1/status");
    // The panel is given the link's path, which stays the same when the simulator comes back, so
    // it can find the line again without the test choosing a port anew.
    gensim_test::Simulator sim(
        {"--quiet", "--link", dir.path() + "/gen", "--hangup-after", "6", "--restart=500"});
    MainForm->Plant().Use(Plain(broker));
    Connect(dir.path() + "/gen");
    ASSERT_TRUE(status.WaitFor("quorvane/bench1/status", "\"line\":\"ok\""));

    // A generator that stops answering: no_reply within 3 s.
    sim.signal(SIGSTOP);
    // Taken after the signal, so the wait below accepts only a status that came once the generator
    // had stopped.
    const auto stopped = Clock::now();
    const auto silent = status.WaitFor("quorvane/bench1/status", "no_reply", 5000, stopped);
    // Continued before the assertion, which would otherwise leave the body with the simulator
    // still stopped. The wait of 5 s is longer than the 3 s allowed, so a late status fails with
    // its time shown.
    sim.signal(SIGCONT);
    ASSERT_TRUE(silent);
    EXPECT_LT(silent->at - stopped, 3s);
    // Counted from the silent status, since the ok from the first connect would satisfy this at
    // once.
    ASSERT_TRUE(status.WaitFor("quorvane/bench1/status", "\"line\":\"ok\"", 5000, silent->at));

    // The simulator hangs up six seconds after it started and comes back half a second later.
    const auto lost = status.WaitFor("quorvane/bench1/status", "\"line\":\"lost\"", 8000);
    ASSERT_TRUE(lost);
    ASSERT_TRUE(status.WaitFor("quorvane/bench1/status", "\"line\":\"ok\"", 5000, lost->at));
}

// An alarm's every change goes out on "alarms"; the alarms not yet normal stand retained on
// "alarms/active", for a consumer that comes later.
TEST_F(PlantPanel, AlarmsGoOutAsTheyChangeAndTheOnesStandingAreRetained) {
    Broker broker(dir.path(), {});
    // In MQTT a filter ending in /# also matches the level above it, so this one subscription gets
    // both the changes on alarms and the list on alarms/active.
    Subscriber alarms(broker.port(), "quorvane/bench1/alarms/#");
    gensim_test::Simulator sim({"--quiet"});
    MainForm->Plant().Use(Plain(broker));
    Connect(sim.path());
    // The session must be up before the generator is stopped, so that the alarm's first change is
    // published live.
    ASSERT_TRUE(ShowsSoon("MQTT connected"));

    sim.signal(SIGSTOP);
    const auto active = alarms.WaitFor("quorvane/bench1/alarms", "\"subject\":\"no_reply\"", 8000);
    sim.signal(SIGCONT);
    ASSERT_TRUE(active);
    EXPECT_NE(active->payload.find("\"before\":\"normal\",\"after\":\"active\""), std::string::npos)
        << active->payload;
    {
        // The generator is already running again, but an alarm that has returned still stands
        // until it is acknowledged, so a newcomer finds it in the retained list.
        Subscriber later(broker.port(), "quorvane/bench1/alarms/active");
        const auto standing =
            later.WaitFor("quorvane/bench1/alarms/active", "\"subject\":\"no_reply\"");
        ASSERT_TRUE(standing);
        EXPECT_TRUE(standing->retained);
    }

    // Back, then acknowledged: normal, and nothing stands any more.
    ASSERT_TRUE(
        alarms.WaitFor("quorvane/bench1/alarms", "\"after\":\"returned\"", 8000, active->at));
    // The key acknowledges alarms and needs the window active. It is pressed only once the return
    // was seen, which takes the alarm from returned to normal.
    MainForm->Widget()->activateWindow();
    QTest::keyClick(MainForm->Widget(), Qt::Key_F8);
    const auto normal =
        alarms.WaitFor("quorvane/bench1/alarms", "\"after\":\"normal\"", 5000, active->at);
    ASSERT_TRUE(normal);
    // Only a list that came after the change to normal counts; an empty one from before the alarm
    // would prove nothing.
    EXPECT_TRUE(alarms.WaitFor("quorvane/bench1/alarms/active", "[]", 5000, normal->at));
}

TEST_F(PlantPanel, TlsWithAPasswordAndTheBrokersRefusalsInTheWindow) {
    const plant_test::Certificates certificates(dir.path());
    const std::pair<std::string, std::string> login{"panel", "s3cret"};
    Broker broker(dir.path(), {&certificates, login});
    // The login holds for the plain listener as well, so the subscriber has to give it too.
    Subscriber status(broker.port(), "quorvane/+/status", login);
    const std::string password = dir.path() + "/password";
    std::ofstream(password) << "s3cret\n";
    ::chmod(password.c_str(), 0600);

    MqttSettings s;
    // The host must be one the certificate names; the default names include localhost.
    s.broker = "mqtts://localhost:" + std::to_string(broker.tls_port());
    s.name = "bench1";
    s.ca_file = certificates.ca;
    s.cert_file = certificates.client_cert;
    s.key_file = certificates.client_key;
    s.user = login.first;
    s.password_file = password;
    MainForm->Plant().Use(s);
    EXPECT_TRUE(ShowsSoon("MQTT connected to " + s.broker)) << Shown();
    EXPECT_TRUE(status.WaitFor("quorvane/bench1/status", "online"));

    // Only the CA differs from the settings that just worked. The handshake fails on the
    // certificate, before any user or password is sent.
    MqttSettings wrong_ca = s;
    wrong_ca.ca_file = certificates.other_ca;
    MainForm->Plant().Use(wrong_ca);
    EXPECT_TRUE(
        ShowsSoon("MQTT refused: TLS: certificate verify failed: self-signed "
                  "certificate in certificate chain; next try in"))
        << Shown();

    const std::string wrong = dir.path() + "/wrong";
    std::ofstream(wrong) << "guess\n";
    ::chmod(wrong.c_str(), 0600);
    // With the right CA the TLS part succeeds, and the refusal now comes from the broker's answer
    // to the login.
    MqttSettings wrong_password = s;
    wrong_password.password_file = wrong;
    MainForm->Plant().Use(wrong_password);
    EXPECT_TRUE(ShowsSoon("MQTT refused: Connection Refused: not authorised.")) << Shown();

    ::chmod(password.c_str(), 0644);
    // The same settings connected above; only the file's mode has changed. They are checked inside
    // the call and no session is made, so the line is compared at once and whole, without a wait.
    MainForm->Plant().Use(s);
    EXPECT_EQ(Shown(), "MQTT off: the password file " + password +
                           " is readable by others (mode 0644): chmod 600 it");
    EXPECT_EQ(MainForm->Plant().Session(), nullptr);
}

TEST_F(PlantPanel, ABrokerWhoseCertificateNamesAnotherHostIsRefused) {
    // Signed by the CA the panel trusts, but for another machine: a broker in its place.
    const plant_test::Certificates certificates(dir.path(), "DNS:historian.plant.example");
    Broker broker(dir.path(), {&certificates, {}});
    Subscriber status(broker.port(), "quorvane/+/status");
    MqttSettings s;
    s.broker = "mqtts://localhost:" + std::to_string(broker.tls_port());
    s.name = "bench1";
    s.ca_file = certificates.ca;
    s.cert_file = certificates.client_cert;
    s.key_file = certificates.client_key;
    MainForm->Plant().Use(s);
    // The chain verifies here, since the CA is the right one; the name alone fails. The number of
    // seconds is left out of the text because the wait grows with each try.
    EXPECT_TRUE(
        ShowsSoon("MQTT refused: TLS: certificate verify failed: the broker's "
                  "certificate is not for localhost; next try in"))
        << Shown();
    EXPECT_EQ(MainForm->Plant().Session()->State().kind, BrokerState::Kind::refused);
    // Wider than the page; whole in the line's tip.
    const auto* line = MainForm->Widget()->findChild<QLabel*>("mqttState");
    // Both texts are read with no event handled in between, so the seconds to the next try cannot
    // change from one to the other.
    EXPECT_EQ(line->toolTip().toStdString(),
              line->text().toStdString() +
                  "\nThe MQTT broker's connection; the key opens its settings (Ctrl+M)");
    // The plain listener would have passed on a status had the panel published one; a refused
    // broker gets nothing.
    EXPECT_TRUE(status.On("quorvane/bench1/status").empty());
}

TEST_F(PlantPanel, ABrokerStoppedFor20sHoldsNotTheTickAndGetsWhatCameAfter) {
    Broker broker(dir.path(), {});
    Subscriber readings(broker.port(), "quorvane/bench1/#");
    gensim_test::Simulator sim({});  // its trace has each frame's time
    MainForm->Plant().Use(Plain(broker));
    Connect(sim.path());
    ASSERT_TRUE(readings.WaitFor("quorvane/bench1/readings", "\"seq\":4", 8000));

    // A stopped process keeps its connections open, so the panel meets silence and not a closed
    // socket, the harder case for a client that must not block.
    broker.Signal(SIGSTOP);
    // The condition is never true, so this waits the full 20 s while the panel goes on working; a
    // plain sleep would halt the panel, which runs in this thread.
    WaitFor([] { return false; }, 20000);
    // Copied before the broker continues, so the gaps measured below belong to the time up to
    // then.
    const std::string trace_during = sim.trace();
    broker.Signal(SIGCONT);
    const auto continued = Clock::now();

    // The far side of the line saw the status query every cycle, as before.
    std::vector<double> queries;
    std::istringstream trace(trace_during);
    for (std::string line; std::getline(trace, line);)
        if (line.find("rx %05?") != std::string::npos) queries.push_back(std::stod(line));
    // Without enough queries the widest gap would stay near zero and the check after it would pass
    // on nothing. Sixty in 20 s is one every 333 ms.
    ASSERT_GT(queries.size(), 60u);
    // Each trace line begins with its time in milliseconds, which stod reads up to the first other
    // character. Queries at 100, 350 and 1400 give a widest gap of 1050 and fail.
    double widest = 0;
    for (std::size_t i = 1; i < queries.size(); ++i)
        widest = std::max(widest, queries[i] - queries[i - 1]);
    EXPECT_LT(widest, 1000.0) << "a cycle of " << widest << " ms";

    // The stop outlasts the default keepalive of 10 s. An online status newer than the continue
    // signal marks the panel's return, and the readings below are counted from its arrival.
    const auto back = readings.WaitFor("quorvane/bench1/status", "online", 15000, continued);
    ASSERT_TRUE(back) << Shown();
    const auto counts = MainForm->Plant().Session()->Counts();
    // The most that ever waited, not what waits now: the queue held its bound during the stop as
    // well.
    EXPECT_LE(counts.most_waiting, MqttClient::Limits{}.queue);
    // Every reading after the broker continued reaches the subscriber, in order, none missing.
    ASSERT_TRUE(WaitFor(
        [&] {
            std::size_t after = 0;
            for (const auto& m : readings.On("quorvane/bench1/readings"))
                after += m.at > back->at;
            return after >= 10;
        },
        8000));
    std::vector<long> seqs;
    for (const auto& m : readings.On("quorvane/bench1/readings"))
        if (m.at > back->at) seqs.push_back(std::stol(Member(m.payload, "seq")));
    // Readings dropped during the stop leave a gap before the first number here, so that one is
    // not fixed; from it on each must follow the last. 57, 58, 59 passes, 57, 59 does not. The
    // wait above ensures at least ten to compare.
    for (std::size_t i = 1; i < seqs.size(); ++i)
        EXPECT_EQ(seqs[i], seqs[i - 1] + 1);
    // How many were dropped depends on timing, so only the member's presence in the status is
    // required.
    const std::string dropped = Member(back->payload, "dropped_readings");
    EXPECT_NE(dropped, "<none>");
}

}  // namespace
