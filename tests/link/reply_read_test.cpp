// A reply read whole: completed when it straddles the read, judged at once when it cannot be
// the reply expected, and what comes of it too late taken off the front of the next read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "link/line_trace.h"
#include "link/reply_read.h"
#include "tests/support/open_port.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

// Shows text as the unsigned bytes the functions under test take. Nothing is copied, so the text
// must outlive the span.
std::span<const unsigned char> Bytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// The expected sizes are taken from sample replies and count the CR: 10 bytes for a value, 9 for
// the version, 21 for the status.
TEST(ReplyRead, LayoutsOfTheRepliesAStepWaitsFor) {
    EXPECT_EQ(reply_header(value_reply_layout('f')), "#02f");
    EXPECT_EQ(value_reply_layout('f').size, "#02f35000\r"sv.size());
    EXPECT_EQ(reply_header(value_reply_layout('t')), "#02t");
    EXPECT_EQ(reply_header(version_reply_layout), "#02SR");
    EXPECT_EQ(version_reply_layout.size, "#02SR014\r"sv.size());
    EXPECT_EQ(reply_header(status_reply_layout), "#02?");
    EXPECT_EQ(status_reply_layout.size, "#02?1230450300007501\r"sv.size());
}

// The latency is due even when no byte is missing. The line time is rounded up once for the whole
// count and not byte by byte: 11 times 521 would be 5731, yet 5730 is expected, and 20 bytes take
// 10417, not 10420.
TEST(ReplyRead, CompletionTimeIsTheMissingBytesOnTheLineAndTheAdapterLatency) {
    EXPECT_EQ(adapter_latency, 16ms);
    EXPECT_EQ(completion_time(0), 16ms);
    EXPECT_EQ(completion_time(1), 16ms + 521us);
    EXPECT_EQ(completion_time(11), 16ms + 5730us);
    EXPECT_EQ(completion_time(20), 16ms + 10417us);
}

// A status reply is 21 bytes long. Its 20 bytes without the CR can still become whole, while 22
// bytes without one cannot. An empty read is not under way, since nothing has begun, and a short
// piece such as "#0" is compared only with as much of the header as it covers.
TEST(ReplyRead, AReplyIsUnderWayWhileItAgreesWithItsHeaderAndLacksItsCr) {
    struct Case {
        std::string_view bytes;
        bool under_way;
    };
    const ReplyLayout& status = status_reply_layout;
    for (const Case& c : std::vector<Case>{
             {"", false},
             {"#", true},
             {"#0", true},
             {"#02?", true},
             {"#02?1230450", true},
             {"#02?123045030000750", true},
             {"#02?1230450300007501", true},
             {"#02?1230450300007501\r", false},  // whole
             {"#02?12304\r", false},             // ended short
             {"#02?123045030000750123", false},  // as long as a whole one and no CR
             {"#02t", false},
             {"#03", false},
             {"x#02?", false},
             {"\r#02?", false},
         }) {
        EXPECT_EQ(reply_under_way(Bytes(c.bytes), status), c.under_way) << trace_escape(c.bytes);
    }
    EXPECT_TRUE(reply_under_way(Bytes("#02S"), version_reply_layout));
    EXPECT_FALSE(reply_under_way(Bytes("#02SX"), version_reply_layout));
    // A value reply has ten bytes: eight without a CR may still be completed, ten without one can
    // no longer be this reply.
    EXPECT_TRUE(reply_under_way(Bytes("#02f3500"), value_reply_layout('f')));
    EXPECT_FALSE(reply_under_way(Bytes("#02f350000"), value_reply_layout('f')));
}

TEST(ReplyRead, LateBytesAreTheRestOfTheReplyBeforeOrAWholeLateOne) {
    struct Case {
        const char* what;
        LateReply late;
        std::string_view bytes;
        std::size_t taken_off;
    };
    // The reply to 'f' broke off after five of its ten bytes, so at most five more, CR included,
    // may still come, without a header.
    const LateReply rest_of_f{"#02f", 5, true};
    // Nothing of the reply had come, so all ten bytes are still owed and must begin with the
    // header.
    const LateReply whole_f{"#02f", 10, false};
    // Bytes are taken off only up to and including the first CR, and only if they are no more than
    // are owed: "000\r" gives 4 of 5, "350000\r" would be 7 and gives 0. A '#' before the CR means
    // another reply has begun. For a whole late reply the header must match in full, so "#02f35\r"
    // gives 7 and "#02\r" gives 0.
    for (const Case& c : std::vector<Case>{
             {"the rest, then the next reply", rest_of_f, "5000\r#02s00012\r", 5},
             {"the rest alone", rest_of_f, "000\r", 4},
             {"the rest, longer than was missing", rest_of_f, "350000\r#02s", 0},
             {"the rest without its CR yet", rest_of_f, "50", 0},
             {"the next reply, the rest lost", rest_of_f, "#02s00012\r", 0},
             {"a '#' before the CR", rest_of_f, "5#0\r", 0},
             {"nothing", rest_of_f, "", 0},
             {"a late reply, then the next", whole_f, "#02f35000\r#02s00012\r", 10},
             {"a late reply cut short", whole_f, "#02f35\r#02s00012\r", 7},
             {"a late reply too long", whole_f, "#02f350000\r", 0},
             {"the next reply, the late one lost", whole_f, "#02s00012\r", 0},
             {"a late reply with no field", whole_f, "#02f\r", 5},
             {"a header cut short", whole_f, "#02\r", 0},
             {"noise", whole_f, "xx\r#02s00012\r", 0},
         }) {
        EXPECT_EQ(late_bytes(Bytes(c.bytes), c.late), c.taken_off) << c.what;
    }
}

// The reader on a pseudo-terminal; its wait is scripted so that what "arrives while it waits"
// does not depend on the machine's speed.
class ReaderTest : public OpenPort {
  protected:
    void SetUp() override {
        OpenPort::SetUp();
        // Stands in for the reader's wait and ignores its deadline. Each call sends the next piece
        // and returns true once it is queued at the port; with no piece left it returns false,
        // which the reader takes as the time having run out.
        reader.SetWait([this](std::chrono::steady_clock::time_point) {
            if (waits.size() == sent_while_waiting.size()) return false;
            const std::string& rest = sent_while_waiting[waits.size()];
            waits.push_back(rest);
            pty.Send(rest);
            EXPECT_TRUE(pty.WaitQueued(rest.size()));
            return true;
        });
    }

    // The generator sends these bytes before the read.
    void Queue(std::string_view bytes) {
        pty.Send(bytes);
        // The read under test must find these bytes already there, or the result would depend on
        // how fast the terminal passes them on.
        ASSERT_TRUE(pty.WaitQueued(bytes.size()));
    }

    // What is left of a read once the late bytes of an earlier reply are cut from its front.
    std::string Reply(const ReplyReader::Taken& taken) { return taken.bytes.substr(taken.late); }

    ReplyReader reader;
    std::vector<std::string> sent_while_waiting;  // one piece for each time the reader waits
    // The pieces handed out so far; its size is the index of the next one. A test that sets new
    // pieces after some were used has to clear it, or the script goes on in the middle.
    std::vector<std::string> waits;
};

TEST_F(ReaderTest, AWholeReplyIsTakenWithoutWaiting) {
    Queue("#02?1230450300007501\r");
    const ReplyReader::Taken taken = reader.Read(port, status_reply_layout);
    EXPECT_EQ(taken.late, 0u);
    EXPECT_EQ(Reply(taken), "#02?1230450300007501\r");
    EXPECT_TRUE(waits.empty());
}

// Each case queues a beginning and lets the rest arrive during the waits. In the last one "#02t0"
// lacks five bytes of ten, so "0079\r" completes it and the "#02" behind it must stay in the port.
TEST_F(ReaderTest, AReplySplitInPiecesIsCompletedByWhatComesWhileItWaits) {
    struct Case {
        const char* what;
        ReplyLayout layout;
        std::string before;
        std::vector<std::string> pieces;
        std::string reply;
    };
    const ReplyLayout& status = status_reply_layout;
    for (const Case& c : std::vector<Case>{
             {"status in two", status, "#02?1230450", {"300007501\r"}, "#02?1230450300007501\r"},
             {"status in three",
              status,
              "#",
              {"02?12304503", "00007501\r"},
              "#02?1230450300007501\r"},
             {"poti", value_reply_layout('t'), "#02t0", {"0079\r"}, "#02t00079\r"},
             {"version", version_reply_layout, "#02S", {"R014\r"}, "#02SR014\r"},
             {"only what it lacks is read",
              value_reply_layout('t'),
              "#02t0",
              {"0079\r#02"},
              "#02t00079\r"},
         }) {
        SCOPED_TRACE(c.what);
        waits.clear();
        sent_while_waiting = c.pieces;
        Queue(c.before);
        const ReplyReader::Taken taken = reader.Read(port, c.layout);
        EXPECT_EQ(Reply(taken), c.reply);
        EXPECT_EQ(waits.size(), c.pieces.size());
        // Clears what the case left in the port, such as that "#02", so the next case starts on an
        // empty line.
        port.ReadAll();
    }
}

// No piece is scripted, so the wait is over at once and the read returns 6 of 10 bytes. Four are
// still owed, and the "000\r" at the front of the next read is exactly that many.
TEST_F(ReaderTest, ARestThatComesTooLateIsTakenOffTheNextRead) {
    Queue("#02f35");
    const ReplyReader::Taken cut = reader.Read(port, value_reply_layout('f'));
    EXPECT_EQ(Reply(cut), "#02f35") << "judged as it stands once the wait is over";
    EXPECT_EQ(waits.size(), 0u);

    Queue("000\r#02s00012\r");
    const ReplyReader::Taken next = reader.Read(port, value_reply_layout('s'));
    EXPECT_EQ(next.bytes, "000\r#02s00012\r") << "the trace sees every byte";
    EXPECT_EQ(next.late, 4u);
    EXPECT_EQ(Reply(next), "#02s00012\r");
}

// An empty read leaves the whole reply owed, not just a rest, so the late "#02f35000\r" is
// recognised by its header and removed in front of the reply to 's'.
TEST_F(ReaderTest, AReplyThatHadNotBegunIsTakenOffTheNextReadWhenItComes) {
    EXPECT_EQ(reader.Read(port, value_reply_layout('f')).bytes, "");
    Queue("#02f35000\r#02s00012\r");
    EXPECT_EQ(Reply(reader.Read(port, value_reply_layout('s'))), "#02s00012\r");

    // A read that expects the same reply takes it as its own.
    EXPECT_EQ(reader.Read(port, value_reply_layout('f')).bytes, "");
    Queue("#02f35000\r");
    EXPECT_EQ(Reply(reader.Read(port, value_reply_layout('f'))), "#02f35000\r");
}

TEST_F(ReaderTest, BytesThatCannotBeginTheReplyAreJudgedAtOnce) {
    for (std::string_view bytes : {"x#02?"sv, "#02t0"sv, "%05?\r#02?"sv}) {
        SCOPED_TRACE(trace_escape(bytes));
        // A piece is on offer so that a wait would show: it would be recorded in waits and its
        // text would reach the port.
        sent_while_waiting = {"never sent"};
        waits.clear();
        Queue(bytes);
        EXPECT_EQ(Reply(reader.Read(port, status_reply_layout)), bytes);
        EXPECT_TRUE(waits.empty());
        port.ReadAll();
    }
}

// After the cut, four bytes of the 'f' reply are owed, and "000\r" would fit them exactly. Because
// the drain dropped that expectation, they come back as part of the next reply instead of being
// taken off.
TEST_F(ReaderTest, ADrainForgetsWhatMightComeLate) {
    Queue("#02f35");
    reader.Read(port, value_reply_layout('f'));
    EXPECT_EQ(reader.Drain(port), "");
    Queue("000\r");
    EXPECT_EQ(Reply(reader.Read(port, value_reply_layout('s'))), "000\r");
}

// The reader's own wait: a rest that never comes ends the wait, whatever the machine's pace.
TEST(ReplyReaderWait, ARestThatNeverComesEndsTheWait) {
    PtyPair pty;
    TComPort port;
    port.SetPort(pty.path());
    port.Open();
    pty.Send("#02?123");
    ASSERT_TRUE(pty.WaitQueued(7));
    ReplyReader reader;
    const ReplyReader::Taken taken = reader.Read(port, status_reply_layout);
    EXPECT_EQ(taken.bytes, "#02?123");
}

}  // namespace
