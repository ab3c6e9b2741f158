// Starts every panel test with the application object on a platform without a screen, as the
// program itself would start, so widgets, timers and the error box are the real ones.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <QByteArray>
#include <QtGlobal>

#include "platform/window/application.h"

namespace {

// A backstop behind the deadline that each wait of a test has: a test still running after its
// limit ends the test program with the test's name, so that no hang is left to the test
// runner's own time-out. QUORVANE_TEST_LIMIT sets the limit in seconds.
class Watchdog : public ::testing::EmptyTestEventListener {
  public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
    ~Watchdog() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        until_ = std::chrono::steady_clock::now() + limit_;
        running_ = true;
        changed_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        changed_.notify_all();
    }

  private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!ended_) {
            if (!running_) {
                changed_.wait(lock);
                continue;
            }
            if (changed_.wait_until(lock, until_) == std::cv_status::timeout && running_ &&
                std::chrono::steady_clock::now() >= until_) {
                std::fprintf(stderr, "%s still running after %lld s: ended by the watchdog\n",
                             name_.c_str(), static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string name_;
    std::chrono::steady_clock::time_point until_;
    bool running_ = false;
    bool ended_ = false;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray(QUORVANE_TEST_PLATFORM));
    ::testing::InitGoogleTest(&argc, argv);
    const int limit = qEnvironmentVariableIntValue("QUORVANE_TEST_LIMIT");
    // Owned by GoogleTest's list of listeners from here on.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new Watchdog(std::chrono::seconds(limit > 0 ? limit : 50)));
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
