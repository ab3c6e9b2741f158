// SIGTERM, SIGINT and SIGHUP end the panel as Exit does: the main window closes, every
// component is destroyed on the way out and the exit code is 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QTest>

#include "platform/serial/com_port.h"
#include "platform/window/application.h"
#include "platform/window/form.h"
#include "tests/serial/line_check.h"
#include "tests/support/child_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/window_support.h"

namespace {

using namespace std::chrono_literals;

class EndingSignal : public ::testing::TestWithParam<int> {};

struct TSignalledForm : TForm {
    static constexpr const char* kFormName = "SignalledForm";
};

TEST_P(EndingSignal, ClosesTheMainFormAndTheLoopEnds) {
    const int signal_number = GetParam();
    // Whatever the test runner left: a signal ignored at start would stay ignored.
    ::signal(signal_number, SIG_DFL);
    TSignalledForm* form = nullptr;
    bool visible_before = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        visible_before = form->Widget()->isVisible();
        kill(getpid(), signal_number);
    });
    EXPECT_EQ(Application->Execute(form), 0);
    EXPECT_TRUE(visible_before);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(form->Widget()->isVisible()) << "closed as Exit closes it";

    // Once the loop has ended the signal has its own effect again.
    struct sigaction now {};
    ASSERT_EQ(sigaction(signal_number, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// The real program, connected to a pseudo-terminal from its command line.
TEST_P(EndingSignal, TheProgramEndsWithZeroAndLetsGoOfItsLine) {
    PtyPair pty;
    ASSERT_NO_FATAL_FAILURE(ScrambleLine(pty.port_side()));
    termios before{};
    ASSERT_EQ(tcgetattr(pty.port_side(), &before), 0);

    ChildProcess panel(QUORVANE_PATH, {"--port", pty.path(), "--connect"});

    // Connected: the line is taken for the program alone.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!pty.Exclusive() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    const bool connected = pty.Exclusive();
    if (connected) ExpectFixedLine(pty.far());

    panel.Signal(GetParam());
    const int status = panel.Wait();
    ASSERT_TRUE(connected) << "the program did not open its line";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The port was closed as it should be: the line is free and has its own settings back.
    EXPECT_FALSE(pty.Exclusive());
    termios after{};
    ASSERT_EQ(tcgetattr(pty.port_side(), &after), 0);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    TComPort next;
    next.SetPort(pty.path());
    next.Open();
    EXPECT_TRUE(next.Connected());
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EndingSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
