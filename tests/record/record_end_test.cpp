// The real program recording into a pipe whose reader has stopped, as into a share that hangs:
// an ending signal still ends it, the line is let go first, and what was not written is said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "record/record_rows.h"
#include "tests/support/child_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

TEST(RecordEnd, AStuckWriterNeitherHoldsTheLineNorKeepsTheProgram) {
    TempDir dir;
    const std::string record = (dir / "run.csv").string();
    const std::string events = companion_path(record, "events");
    ASSERT_EQ(mkfifo(events.c_str(), 0600), 0);
    // The reader holds the pipe open and has stopped reading: full, it takes nothing more.
    const int reader = open(events.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string block(4096, 'x');
    while (write(reader, block.data(), block.size()) > 0) {
    }

    PtyPair pty;
    ChildProcess panel(QUORVANE_PATH, {"--port", pty.path(), "--connect", "--record", record}, {},
                       ChildStream::Pipe());

    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!pty.Exclusive() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    const bool connected = pty.Exclusive();

    panel.Signal(SIGTERM);
    bool freed_while_running = false;
    const auto freed_by = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < freed_by) {
        if (!pty.Exclusive()) {
            freed_while_running = !panel.Ended();
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    const int status = panel.Wait();
    const std::string err = ReadToEnd(panel.error());
    close(reader);

    ASSERT_TRUE(connected) << "the program did not open its line";
    EXPECT_TRUE(freed_while_running) << "the line was let go only when the program ended";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string said =
        "quorvane: the record " + record + " took nothing in the 3 s it was given at the end: ";
    const std::size_t at = err.find(said);
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_NE(err.find(" rows not written\n", at), std::string::npos) << err;
}

}  // namespace
