// The line trace: its line format, a short run of the real window and poll cycle against a
// scripted generator on a pseudo-terminal, and targets that cannot take the trace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QTest>

#include "link/frames.h"
#include "link/line_trace.h"
#include "tests/poll/poll_line.h"
#include "tests/support/comma_locale.h"
#include "tests/support/panel_control.h"
#include "tests/support/pty_pair.h"
#include "ui/main.h"

namespace fs = std::filesystem;

namespace {

// One trace line taken apart: the printed time with its one decimal, the direction word, the
// payload with its escapes undone, and the step number.
struct Entry {
    double ms;
    std::string direction;
    std::string bytes;
    int step;
};

std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
        } else if (text[i + 1] == 'r') {
            bytes += '\r', ++i;
        } else if (text[i + 1] == '\\') {
            bytes += '\\', ++i;
        } else {
            // For \x1B the two digits at i + 2 give 27; adding 3 here and 1 in the loop header
            // steps over all four characters.
            bytes += char(std::stoi(text.substr(i + 2, 2), nullptr, 16)), i += 3;
        }
    }
    return bytes;
}

// Every line must have the trace's form; a line that has not fails the test.
std::vector<Entry> Parse(const std::string& trace) {
    // The payload group may be empty or hold blanks, because the match is anchored at its end by
    // the two spaces and the step. The dot does not match a raw CR, so a CR written without its
    // escape fails the line.
    static const std::regex form(R"( *([0-9]+\.[0-9]) ms (tx|rx) (.*)  \(step ([0-9]+)\))");
    std::vector<Entry> entries;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, form)) << line;
        // After a failed match there are no groups, and converting an empty one to a number would
        // throw. The failure is already recorded, so parsing goes on with the next line.
        if (m.empty()) continue;
        EXPECT_EQ(line.find(" ms "), 10u) << "time in ten columns: " << line;
        entries.push_back({std::stod(m[1]), m[2], Unescape(m[3]), std::stoi(m[4])});
    }
    // getline also accepts a last line without its newline, so a trace cut off at the end has to
    // be caught separately.
    EXPECT_TRUE(trace.empty() || trace.back() == '\n');
    return entries;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The process id in the name keeps test processes that run at the same time out of each other's
// files.
fs::path TempPath(const std::string& what) {
    return fs::temp_directory_path() / ("quorvane-trace-" + std::to_string(getpid()) + "-" + what);
}

TEST(TraceLine, TheSimulatorsFormatWithTheStep) {
    struct Case {
        double ms;
        const char* direction;
        std::string bytes;
        int step;
        const char* line;
    };
    // The times test rounding and width: 0.04 becomes 0.0, 1.25 lies exactly between two values
    // and comes out as 1.2, and 12345678.96 rounds to a number that fills the ten columns. The
    // payload with a NUL needs its length of 8 given, or the string would end after "a\b".
    const Case cases[] = {
        {631.6, "tx", "%05f\r", 3, "     631.6 ms tx %05f\\r  (step 3)\n"},
        {0.04, "rx", "#02SR21001\r", 1, "       0.0 ms rx #02SR21001\\r  (step 1)\n"},
        {12345678.96, "tx", "@05wr\r", 19, "12345679.0 ms tx @05wr\\r  (step 19)\n"},
        {1.25, "rx", std::string("a\\b\0\x1b\n\x7f\xff", 8), 0,
         "       1.2 ms rx a\\\\b\\x00\\x1B\\x0A\\x7F\\xFF  (step 0)\n"},
        {2.0, "rx", "", 14, "       2.0 ms rx   (step 14)\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trace_line(c.ms, c.direction, c.bytes, c.step), c.line);
    // The window's toolkit takes the system's locale at start: a German one must not put a
    // decimal comma into the trace.
    const CommaLocale comma;
    // Without the locale the second loop would only repeat the first and prove nothing, so the
    // test fails here instead of passing.
    ASSERT_TRUE(comma.taken()) << "no de_DE locale could be built (localedef, package locales)";
    for (const auto& c : cases)
        EXPECT_EQ(trace_line(c.ms, c.direction, c.bytes, c.step), c.line) << "with a decimal comma";
}

// Runs the polling window of PollLine with its trace open on a file. The trace is opened after the
// base set-up and before any test connects, so the traffic of the whole connection can be compared
// with it.
class TracedRun : public PollLine {
  protected:
    void SetUp() override {
        // A file left under the same name by an earlier process must not be read as part of this
        // run.
        fs::remove(path);
        PollLine::SetUp();
        MainForm->Trace().Open(path.string());
        ASSERT_TRUE(MainForm->Trace().IsOpen());
    }
    void TearDown() override {
        fs::remove(path);
        PollLine::TearDown();
    }
    const fs::path path = TempPath("run");
};

TEST_F(TracedRun, AShortRunIsTracedByteForByte) {
    replies = QuietGenerator();
    std::string answered;
    // Answers from the scripted replies and keeps a copy of what was answered, in order, to hold
    // against the rx lines later. A frame without a script gets an empty answer, which adds
    // nothing to the copy.
    respond = [&](const std::string& frame) {
        const auto it = replies.find(frame);
        const std::string answer = it == replies.end() ? std::string() : it->second;
        answered += answer;
        return answer;
    };
    Connect();
    ASSERT_TRUE(RunTicks(3));
    for (TButton* button :
         {Control<TButton>("Button3"), Control<TButton>("Button4"), Control<TButton>("Button5")})
        QTest::mouseClick(button->Widget(), Qt::LeftButton);
    ASSERT_TRUE(RunTicks(24));
    // The trace is ended before its file is read, so nothing can be added while it is compared.
    MainForm->Trace().Close();

    const std::vector<Entry> entries = Parse(ReadAll(path));
    std::string sent, received;
    std::vector<std::string> actions;
    double last_ms = 0;
    for (const Entry& e : entries) {
        EXPECT_GE(e.ms, last_ms);
        last_ms = e.ms;
        EXPECT_GE(e.step, 0);
        EXPECT_LE(e.step, 19);
        if (e.direction == "tx") {
            // The first CR must also be the last byte, so two frames run together on one line
            // fail, as does a frame cut before its CR.
            EXPECT_EQ(e.bytes.find('\r'), e.bytes.size() - 1) << "one whole frame a line";
            sent += e.bytes;
            if (e.bytes[0] == '@') actions.push_back(e.bytes);
        } else {
            received += e.bytes;
        }
    }
    EXPECT_EQ(sent, AllSent());
    const std::vector<std::string> pressed = {std::string(action_write), std::string(action_start),
                                              std::string(action_stop)};
    EXPECT_EQ(actions, pressed);
    // An empty string is a prefix of everything, so the comparison below would pass without a
    // single rx line.
    ASSERT_FALSE(received.empty());
    // Only a prefix is asked for, since the last answers may still be unread when the trace
    // closes. A byte lost, doubled or swapped before that point still breaks the match.
    EXPECT_EQ(answered.substr(0, received.size()), received) << "every byte read, in order";

    // Each query carries the step of the tick that sent it.
    std::vector<std::pair<int, std::string>> queries, in_ticks;
    for (const Entry& e : entries)
        if (e.direction == "tx" && e.bytes[0] == '%') queries.emplace_back(e.step, e.bytes);
    for (const Tick& t : ticks) {
        // A tick may have sent several frames in one string. They are split at the CR, which
        // getline removes and which is put back for the comparison; frames that do not begin with
        // '%' are left out on both sides.
        std::istringstream frames(t.sent);
        for (std::string frame; std::getline(frames, frame, '\r');)
            if (frame[0] == '%') in_ticks.emplace_back(t.step, frame + '\r');
    }
    EXPECT_EQ(queries, in_ticks);
}

// Tries a file in a missing directory, a directory, and a FIFO that nobody reads. A blocking open
// of that FIFO for writing would wait for a reader, so a trace that opened it that way would hang
// the test.
TEST(LineTraceTarget, ATargetThatCannotBeOpenedIsReportedOnceAndTracesNothing) {
    LineTrace trace;
    const fs::path dir = TempPath("dir");
    const fs::path fifo = TempPath("fifo");
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& target :
         {(dir / "missing" / "run.trace").string(), dir.string(), fifo.string()}) {
        ::testing::internal::CaptureStderr();
        trace.Open(target);
        // With no trace open, these two calls must stay silent; a complaint from either would
        // raise the line count checked below above one.
        trace.Sent("%05u\r", 0);
        trace.Received("#02u00010\r", 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(trace.IsOpen()) << target;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The reason after the colon is left open because it differs between the targets.
        EXPECT_EQ(said.rfind("quorvane: cannot open line trace " + target + ": ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    fs::remove(fifo);
    fs::remove_all(dir);
}

TEST(LineTraceTarget, AReaderThatFallsBehindLosesLinesAndOneThatLeavesEndsTheTrace) {
    LineTrace trace;
    const fs::path fifo = TempPath("slow");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader has to be there before the trace opens the FIFO, as one without a reader is
    // refused. Non-blocking mode lets this open return with no writer yet, and lets the read loop
    // below end when the pipe is empty although the trace still holds it open.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    trace.Open(fifo.string());
    ASSERT_TRUE(trace.IsOpen());

    // Far more than a pipe holds: a blocking trace would hang here.
    const int frames = 20000;
    for (int i = 0; i < frames; ++i)
        trace.Sent(set_frame(5, 'p', i), 0);
    EXPECT_TRUE(trace.IsOpen()) << "a full pipe only drops lines";
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
        got.append(buffer, std::size_t(n));
    const std::vector<Entry> entries = Parse(got);
    EXPECT_FALSE(entries.empty());
    EXPECT_LT(entries.size(), std::size_t(frames));
    // Nothing is read while the frames are sent, so what survives is the beginning of the run:
    // entry 0 is frame 0, entry 1 is frame 1. A torn line or a gap between kept lines would shift
    // or spoil the match.
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].bytes, set_frame(5, 'p', std::int32_t(i))) << "whole lines, in order";

    // With its last reader gone, a write to the FIFO fails with EPIPE. It also raises SIGPIPE,
    // whose default action would end the test process.
    close(reader);
    ::testing::internal::CaptureStderr();
    // The first call meets the closed pipe and ends the trace; the second must add no further
    // message, since the text is compared in full.
    trace.Sent(std::string(action_stop), 0);
    trace.Sent(std::string(action_stop), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(trace.IsOpen());
    EXPECT_EQ(said,
              "quorvane: line trace to " + fifo.string() + " stopped: " + strerror(EPIPE) + "\n");
    fs::remove(fifo);
}

// A device named as the trace is refused before anything is written, the port's own line by
// whatever name leads to it; standard error that is the port stops the trace once it is known.
TEST(LineTraceTarget, TheTraceNeverGoesIntoThePort) {
    LineTrace trace;
    PtyPair port;
    const fs::path other = TempPath("beside");
    for (const std::string& target :
         {port.path(), std::string("/proc/self/fd/") + std::to_string(port.port_side())}) {
        ::testing::internal::CaptureStderr();
        trace.Open(target);
        trace.Sent(std::string(query_status), 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(trace.IsOpen()) << target;
        EXPECT_EQ(said, "quorvane: cannot open line trace " + target +
                            ": it is a device, not a file\n");
    }
    EXPECT_EQ(port.Receive(1, 200), "") << "the trace reached the generator's line";

    const int saved = dup(STDERR_FILENO);
    dup2(port.port_side(), STDERR_FILENO);
    trace.Open("-");
    trace.RefuseTarget(port.path());
    // Standard error is put back before anything is checked, so that later output of the test
    // process does not go to the port.
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_FALSE(trace.IsOpen()) << "standard error on the port";

    trace.Open(other.string());
    // The counterpart of the refusal above: naming the port must not close a trace that goes to an
    // ordinary file.
    trace.RefuseTarget(port.path());
    EXPECT_TRUE(trace.IsOpen()) << "a trace elsewhere goes on";
    trace.Close();
    fs::remove(other);
}

// A babbling line must not fill the disk: the trace rolls over to one previous file at its
// size, so both together never hold more than twice it, and no line is split between them.
TEST(LineTraceTarget, AFullTraceRollsOverToOnePreviousFile) {
    const fs::path file = TempPath("rolled");
    const fs::path previous = file.string() + ".1";
    // The existence check further down can then only be met by a roll in this run.
    fs::remove(previous);
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the trace opens it. It is not in the trace's form, so Parse would report it if it
        // were still in either file at the end.
        std::ofstream(file) << "an earlier run's trace line\n";
        LineTrace trace;
        trace.SetRollSize(1000);
        trace.Open(file.string());
        // Time, direction and step alone make 28 bytes a line, so 100 lines are over 2800 bytes.
        // Two files of at most 1000 cannot hold them, so the trace must roll more than once and
        // replace its own previous file.
        for (int i = 0; i < 100; ++i)
            trace.Sent(set_frame(5, 'p', i), 0);
        EXPECT_TRUE(trace.IsOpen());
    }
    ASSERT_TRUE(fs::exists(previous));
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(previous), 1000u);
    std::ifstream now(file), before(previous);
    std::stringstream now_text, before_text;
    now_text << now.rdbuf();
    before_text << before.rdbuf();
    const std::vector<Entry> last = Parse(now_text.str()), earlier = Parse(before_text.str());
    ASSERT_FALSE(last.empty());
    ASSERT_FALSE(earlier.empty());
    EXPECT_EQ(last.back().bytes, set_frame(5, 'p', 99));
    // If the current file holds the last 20 frames, 80 to 99, the previous one must end with 99 -
    // 20 = 79. A line lost at the roll would leave a smaller number there.
    EXPECT_EQ(earlier.back().bytes, set_frame(5, 'p', 99 - std::int32_t(last.size())))
        << "the previous file ends where the current one begins";
    EXPECT_GT(LineTrace::kRollBytes, 1000000u);
    fs::remove(file);
    fs::remove(previous);
}

TEST(LineTraceTarget, MinusIsStandardErrorWhetherAFileOrAPipe) {
    LineTrace trace;
    // A file: what CaptureStderr puts behind standard error.
    ::testing::internal::CaptureStderr();
    trace.Open("-");
    trace.Sent(std::string(query_status), 0);
    trace.Close();
    std::vector<Entry> entries = Parse(::testing::internal::GetCapturedStderr());
    // Exactly one entry, and Parse accepting the text, show that opening and closing write no
    // lines of their own to standard error.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].bytes, query_status);

    // A pipe, as when the panel's output is piped into another program.
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const int saved = dup(STDERR_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    trace.Open("-");
    // The payload ends in a control byte, so the round trip through the \x escape is checked here
    // as well.
    trace.Received("#02?000100020003004\x02", 0);
    trace.Close();
    // Standard error is a second write end of the pipe. Both it and pipe_ends[1] have to be given
    // up before the read loop, which otherwise never sees the end of the pipe and blocks.
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(pipe_ends[1]);
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, std::size_t(n));
    close(pipe_ends[0]);
    entries = Parse(got);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].direction, "rx");
    EXPECT_EQ(entries[0].bytes, "#02?000100020003004\x02");
    EXPECT_EQ(fcntl(STDERR_FILENO, F_GETFL) & O_NONBLOCK, 0) << "standard error stays blocking";
}

}  // namespace
