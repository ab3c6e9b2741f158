// Where a record may go: a regular file or a new one, and a named pipe that gets the header
// like a new file; never a device (the port's own line above all, by whatever name leads to
// it), and never companion files made among the system's devices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "record/record_file.h"
#include "record/record_rows.h"
#include "tests/support/named_pipe.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

// Why opening a record at path is refused; "opened" when it is not.
std::string Refusal(const std::string& path) {
    testing::internal::CaptureStderr();
    Message why;
    auto files = RecordFiles::Open(path, Stamp::Now(), [] {}, why);
    const std::string err = testing::internal::GetCapturedStderr();
    if (files) return "opened";
    EXPECT_EQ(err, "quorvane: " + why.English() + "\n");
    return why.English();
}

TEST(RecordTarget, TheLinesOwnDeviceIsRefusedByAnyNameAndNothingReachesTheLine) {
    PtyPair line;
    TempDir dir;
    const std::string link = (dir / "record.csv").string();
    ASSERT_EQ(symlink(line.path().c_str(), link.c_str()), 0);
    for (const std::string& path : {line.path(), link})
        EXPECT_EQ(Refusal(path), "cannot record to " + path + ": it is a device, not a file");
    EXPECT_EQ(line.Receive(1, 200), "") << "the record wrote into the generator's line";
    EXPECT_FALSE(std::filesystem::exists(dir / "record.events.csv"));
}

TEST(RecordTarget, ADeviceNodeIsRefusedBeforeItIsOpened) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TempDir dir;
    // A private copy of /dev/zero: opening it for writing would succeed and swallow the rows.
    const std::string node = (dir / "zero").string();
    ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
    EXPECT_EQ(Refusal(node), "cannot record to " + node + ": it is a device, not a file");
    EXPECT_FALSE(std::filesystem::exists(node + ".events.csv"));
}

// /dev/stdout and its like: the companions would be new files among the system's devices.
TEST(RecordTarget, NoCompanionIsMadeAmongTheDevices) {
    const std::string path = "/dev/quorvane-record-test-" + std::to_string(getpid()) + ".csv";
    EXPECT_EQ(Refusal(path), "cannot record to " + path +
                                 ": its files would be made among the system's devices in "
                                 "/dev; record into a folder of files");
    for (const std::string& file : record_paths(path)) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
        std::filesystem::remove(file);
    }
}

// A reader at the other end of a named pipe starts from nothing: the rows come with their
// header, as in a new file.
TEST(RecordTarget, ANamedPipeGetsTheHeaderBeforeItsRows) {
    TempDir dir;
    const std::string path = (dir / "live.csv").string();
    ASSERT_TRUE(MakeNamedPipe(path));
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Message why;
    auto files = RecordFiles::Open(path, Stamp::Now(), [] {}, why);
    ASSERT_TRUE(files) << why.English();
    Sample sample;
    sample.at = Stamp::Now();
    sample.status = {100, 200, 30, 0, 300, '1'};
    files->Add(sample);
    files->End(std::chrono::steady_clock::now() + 3s);

    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
        got.append(buffer, std::size_t(n));
    ::close(reader);
    ASSERT_EQ(got.rfind(sample_header(), 0), 0u) << got;
    EXPECT_GT(got.size(), sample_header().size()) << "the row after the header";
}

}  // namespace
