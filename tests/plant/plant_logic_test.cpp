// The publisher's plain parts: the broker's address, topic-safe names, the queue's bound and
// what it drops, the payloads' JSON and the password file's permissions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "plant/broker_address.h"
#include "plant/broker_state.h"
#include "plant/json_payload.h"
#include "plant/mqtt_settings.h"
#include "plant/outbox.h"
#include "tests/support/temp_dir.h"

// A message in the test's output as the files keep it.
void PrintTo(const Message& message, std::ostream* out) {
    *out << message.English();
}

namespace {

// Each row is an address and what it should parse to; a refused row carries placeholder host and
// port values that are not compared. Without a port the scheme chooses it: 1883 for mqtt, 8883 for
// mqtts. Ports 0 and 65536 are refused on either side of the range, and an IPv6 host needs
// brackets, since in ::1:1883 nothing tells the port from the address.
TEST(BrokerAddress, TheOperatorsFormsAndWhatIsRefused) {
    struct Case {
        const char* text;
        bool ok, tls;
        const char* host;
        int port;
    };
    for (const Case& c : {
             Case{"mqtt://plant:1884", true, false, "plant", 1884},
             Case{"mqtt://plant", true, false, "plant", 1883},
             Case{"mqtts://10.0.0.5", true, true, "10.0.0.5", 8883},
             Case{"mqtts://broker.hall2:9000/", true, true, "broker.hall2", 9000},
             Case{"mqtt://[::1]:1883", true, false, "::1", 1883},
             Case{"mqtt://[::1]", true, false, "::1", 1883},
             Case{"tcp://plant:1883", false, false, "", 0},
             Case{"plant:1883", false, false, "", 0},
             Case{"mqtt://:1883", false, false, "", 0},
             Case{"mqtt://plant:0", false, false, "", 0},
             Case{"mqtt://plant:65536", false, false, "", 0},
             Case{"mqtt://plant:", false, false, "", 0},
             Case{"mqtt://plant:18x", false, false, "", 0},
             Case{"mqtt://::1:1883", false, false, "", 0},
             Case{"mqtt://user@plant:1883", false, false, "", 0},
         }) {
        const BrokerParse parsed = parse_broker(c.text);
        // Fatal on purpose: the lines below dereference the address, which is empty when the parse
        // was refused.
        ASSERT_EQ(parsed.address.has_value(), c.ok) << c.text << ": " << parsed.problem.English();
        if (!c.ok) {
            EXPECT_FALSE(parsed.problem.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(parsed.address->tls, c.tls) << c.text;
        EXPECT_EQ(parsed.address->host, c.host) << c.text;
        EXPECT_EQ(parsed.address->port, c.port) << c.text;
    }
    // Text writes the port even when the operator left it out, and puts the brackets back around
    // an IPv6 host that is held without them.
    EXPECT_EQ(parse_broker("mqtts://plant").address->Text(), "mqtts://plant:8883");
    EXPECT_EQ(parse_broker("mqtt://[::1]").address->Text(), "mqtt://[::1]:1883");
}

TEST(TopicSafe, OnlyLettersDigitsAndAFewMarksStay) {
    // Unfit characters inside a name become an underscore, those at either end vanish, so a name
    // made of nothing else comes out empty and the caller needs a fallback.
    EXPECT_EQ(topic_safe("bench PC/ttyUSB0"), "bench_PC_ttyUSB0");
    EXPECT_EQ(topic_safe("  #+/ "), "");
    EXPECT_EQ(topic_safe("/dev/ttyS0"), "dev_ttyS0");
    EXPECT_EQ(topic_safe("gen-7.a_b"), "gen-7.a_b");
    // The two bytes of one UTF-8 letter give one underscore, not two. The literal is split because
    // the a after \x9f would otherwise be read as another hex digit.
    EXPECT_EQ(topic_safe("Schwei\xc3\x9f" "anlage"), "Schwei_anlage");
    // Of the port's path only the last part is used. An empty host leaves out the hyphen as well,
    // and with both empty a fixed word stands in, so the topic never lacks a level.
    EXPECT_EQ(default_generator_name("benchpc", "/dev/ttyUSB0"), "benchpc-ttyUSB0");
    EXPECT_EQ(default_generator_name("BENCH7", "COM3"), "BENCH7-COM3");
    EXPECT_EQ(default_generator_name("", "/tmp/gen"), "gen");
    EXPECT_EQ(default_generator_name("", ""), "generator");
}

// The last flag marks a reading, which is what the queue gives up first; the one before it marks a
// retained message. Events have neither, so they are not merged with each other.
OutMessage Reading(int n) {
    return {"q/g/readings", std::to_string(n), 0, false, true};
}
OutMessage Event(int n) {
    return {"q/g/events", "e" + std::to_string(n), 1, false, false};
}

// Empties the box, so the next part of a test starts with nothing waiting; the drop counters are
// not reset by it.
std::vector<std::string> Drain(Outbox& box) {
    std::vector<std::string> out;
    while (auto m = box.Pop())
        out.push_back(m->payload);
    return out;
}

// s2 takes the place of s1 at the front instead of queueing behind the readings, so one status,
// four readings and three events make exactly 8. Event 4 then pushes out reading 1, and reading 5
// pushes out reading 2, which leaves 3 and 4 ahead of the events.
TEST(Outbox, ReadingsGoFirstThenTheOldestOfTheRestAndRetainedTopicsWaitOnce) {
    Outbox box(8);
    box.Push({"q/g/status", "s1", 1, true, false});
    for (int i = 1; i <= 4; ++i)
        box.Push(Reading(i));
    box.Push({"q/g/status", "s2", 1, true, false});
    for (int i = 1; i <= 3; ++i)
        box.Push(Event(i));
    EXPECT_EQ(box.size(), 8u);
    // Full: the oldest readings make room, one each.
    box.Push(Event(4));
    box.Push(Reading(5));
    EXPECT_EQ(box.dropped_readings(), 2u);
    EXPECT_EQ(Drain(box), (std::vector<std::string>{"s2", "3", "4", "e1", "e2", "e3", "e4", "5"}));

    // Seven events and one retained message fill the box again. The counters run on from the first
    // part: the refused reading makes 2 into 3, and e1 is the first of the others to go.
    for (int i = 1; i <= 7; ++i)
        box.Push(Event(i));
    box.Push({"q/g/parameters", "p", 1, true, false});
    // No reading waits: a reading coming is dropped, an event takes the oldest event's place.
    box.Push(Reading(9));
    box.Push(Event(8));
    EXPECT_EQ(box.dropped_readings(), 3u);
    EXPECT_EQ(box.dropped_others(), 1u);
    EXPECT_EQ(box.size(), 8u);
    EXPECT_EQ(Drain(box), (std::vector<std::string>{"e2", "e3", "e4", "e5", "e6", "e7", "p", "e8"}));
}

TEST(Payloads, JsonStringsAndTheRecordsLinesAsObjects) {
    EXPECT_EQ(json_string("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
    // A byte that is not valid UTF-8 is spelled out as \xE9 in text, whose backslash JSON then
    // doubles, so the payload stays valid. The split literal keeps 14 out of the hex escape.
    EXPECT_EQ(json_string("SR\xe9" "14"), "\"SR\\\\xE914\"");
    // A doubled quote inside quotes is one quote, and the line's end closes the last field without
    // adding another: the two commas at the end make two empty fields, five in all.
    EXPECT_EQ(csv_fields("a,\"b,c\",\"d\"\"e\",,\n"),
              (std::vector<std::string>{"a", "b,c", "d\"e", "", ""}));
    // The first list names columns that are text whatever they hold, the second those left out.
    // Numbers are copied as written, so 0.50 keeps its last zero; note is in neither list and is
    // quoted because its value is no number.
    EXPECT_EQ(record_object("time_utc,seconds,current,mean,state,note",
                            "2026-05-04T09:41:07.250Z,1.250,-12,0.50,on,\"x, y\"\n",
                            {"time_utc", "state"}, {"seconds"})
                  .Finish(),
              "{\"time_utc\":\"2026-05-04T09:41:07.250Z\",\"current\":-12,\"mean\":0.50,"
              "\"state\":\"on\",\"note\":\"x, y\"}");
    // A field of a number column that is no JSON number stays text; an empty one is null.
    EXPECT_EQ(record_object("a,b,c", "007,,1e5", {}, {}).Finish(),
              "{\"a\":\"007\",\"b\":null,\"c\":\"1e5\"}");
}

TEST(BrokerState, TheWindowsLineAndTheGrowingWait) {
    BrokerState refused{BrokerState::Kind::refused, "Connection Refused: not authorised.",
                        std::chrono::seconds(4), 3, 1};
    EXPECT_EQ(broker_state_text(refused, "mqtt://plant:1883").English(),
              "MQTT refused: Connection Refused: not authorised.; next try in 4 s "
              "(dropped: 3 readings, 1 others)");
    // A state made from nothing means connecting, and with both drop counts at zero the bracketed
    // part is left out.
    EXPECT_EQ(broker_state_text({}, "mqtt://plant:1883").English(),
              "MQTT connecting to mqtt://plant:1883");
    // The wait doubles until the cap: 32 s would become 64 s and is held at 60 s, where it stays.
    std::vector<long> waits;
    for (std::chrono::seconds w{1}; waits.size() < 8; w = next_retry(w))
        waits.push_back(long(w.count()));
    EXPECT_EQ(waits, (std::vector<long>{1, 2, 4, 8, 16, 32, 60, 60}));
}

TEST(PasswordFile, ReadableByItsOwnerAloneAndNeverEmpty) {
    TempDir dir;
    const std::string path = dir.path() + "/pw";
    std::ofstream(path) << "s3cret\nsecond line\n";
    struct Case {
        mode_t mode;
        const char* problem;  // nullptr: read
    };
    // One read bit for the group or for others is enough to refuse the file; the owner's write bit
    // makes no difference.
    for (const Case& c : {Case{0600, nullptr}, Case{0400, nullptr}, Case{0640, "(mode 0640)"},
                          Case{0604, "(mode 0604)"}}) {
        ::chmod(path.c_str(), c.mode);
        // Only the first line is the password, without its newline; the second line written above
        // must not show up in it.
        const Secret secret = read_secret_file(path);
        if (!c.problem) {
            EXPECT_EQ(secret.text, std::optional<std::string>("s3cret"));
        } else {
            EXPECT_FALSE(secret.text);
            EXPECT_NE(secret.problem.English().find("is readable by others " + std::string(c.problem)),
                      std::string::npos)
                << secret.problem.English();
        }
    }
    EXPECT_NE(read_secret_file(dir.path()).problem.English().find("not a regular file"), std::string::npos);
    EXPECT_NE(read_secret_file(dir.path() + "/none").problem.English().find("No such file"),
              std::string::npos);
    // The first line decides even when a later one has text. The mode is set back to 0600 because
    // the loop left 0604, and the permission problem would be reported instead of the empty
    // password.
    std::ofstream(path, std::ios::trunc) << "\nlater\n";
    ::chmod(path.c_str(), 0600);
    EXPECT_NE(read_secret_file(path).problem.English().find("no password"), std::string::npos);
}

// The address parses, so the problems come from the other settings and how they fit together. Only
// their number is compared: a new check that these settings also fail changes the 6.
TEST(ConnectionCheck, EveryProblemAtOnceAndTheTopicsBase) {
    MqttSettings s;
    s.broker = "mqtts://plant";
    s.prefix = "hall2/";
    s.cert_file = "c.pem";
    s.keepalive = 2;
    s.password_file = "/nonexistent/pw";
    const ConnectionCheck bad = check_connection(s, "bench-1");
    EXPECT_FALSE(bad.connection);
    EXPECT_EQ(bad.problems.size(), 6u) << testing::PrintToString(bad.problems);

    MqttSettings good;
    good.broker = "mqtt://127.0.0.1:1884";
    good.prefix = "plant/hall2";
    const ConnectionCheck ok = check_connection(good, "bench-1");
    ASSERT_TRUE(ok.connection) << testing::PrintToString(ok.problems);
    // With no name set, the default passed in ends the topic; a name that is set replaces it and
    // goes through the topic-safe form, so Bench 7 becomes Bench_7.
    EXPECT_EQ(ok.connection->base_topic, "plant/hall2/bench-1");
    good.name = "Bench 7";
    EXPECT_EQ(check_connection(good, "bench-1").connection->base_topic, "plant/hall2/Bench_7");
    // What is kept is the name as typed, with its space, not the form used in topics.
    EXPECT_EQ(from_kept(as_kept(good)), good);
}

}  // namespace
