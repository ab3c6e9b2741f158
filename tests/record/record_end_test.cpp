// The real program recording into a pipe whose reader has stopped, as into a share that hangs:
// an ending signal still ends it, the line is let go first, and what was not written is said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "record/record_rows.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

extern char** environ;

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
    int err_pipe[2];
    ASSERT_EQ(pipe2(err_pipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    std::vector<std::string> args = {QUORVANE_PATH, "--port",   pty.path(),
                                     "--connect",   "--record", record};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(err_pipe[1]);

    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!pty.Exclusive() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    const bool connected = pty.Exclusive();

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    bool freed_while_running = false;
    for (;;) {
        if (!pty.Exclusive()) {
            freed_while_running = waitpid(pid, &status, WNOHANG) == 0;
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    if (freed_while_running) {
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, std::size_t(n));
    close(err_pipe[0]);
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
