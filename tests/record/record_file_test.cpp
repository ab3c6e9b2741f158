// The record's files on a real file system: created with a header, appended to and never
// truncated, a folder that does not exist, a full disk (a file size limit stands in for it),
// a queue that overflows, and a panel killed in the middle of a recording.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "record/record_file.h"
#include "record/record_rows.h"
#include "record/recorder.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class RecordFilesTest : public ::testing::Test {
  protected:
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> Lines(const std::string& file) {
        std::vector<std::string> lines;
        std::istringstream in(Read(file));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::string Field(const std::string& line, int index) {
        std::istringstream in(line);
        std::string field;
        for (int i = 0; i <= index; ++i)
            std::getline(in, field, ',');
        return field;
    }

    Sample SampleOf(std::int32_t poti) const {
        Sample s;
        s.at = Stamp::Now();
        s.poti = poti;
        s.status = {100, 200, 30, 0, 300, '1'};
        return s;
    }

    std::unique_ptr<RecordFiles> Open(RecordFiles::Options options = {}) {
        std::string why;
        auto files = RecordFiles::Open(
            path, Stamp::Now(), [this] { ++wakes; }, why, options);
        EXPECT_TRUE(files) << why;
        return files;
    }

    TempDir dir;
    std::string path = (dir / "run1.csv").string();
    std::atomic<int> wakes{0};
};

TEST_F(RecordFilesTest, AnEmptyFileTakesTheHeaderAndAFileWithRowsIsAppendedTo) {
    {
        auto files = Open();
        files->Add(SampleOf(1));
        files->Add(SampleOf(2));
        files->Close(Stamp::Now());
    }
    auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\n", sample_header());
    EXPECT_EQ(Field(lines[1], 2), "1");
    EXPECT_EQ(Field(lines[2], 2), "2");
    EXPECT_EQ(Field(lines[2], 8), "on");

    {
        auto files = Open();
        files->Add(SampleOf(3));
        files->Close(Stamp::Now());
    }
    lines = Lines(path);
    ASSERT_EQ(lines.size(), 4u) << "no second header, nothing lost";
    EXPECT_EQ(Field(lines[1], 2), "1");
    EXPECT_EQ(Field(lines[3], 2), "3");

    // The events file beside it: each recording's start and end.
    const auto events = Lines(companion_path(path, "events"));
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0] + "\n", event_header());
    EXPECT_EQ(Field(events[1], 2), "record_started");
    EXPECT_EQ(Field(events[1], 3), path);
    EXPECT_EQ(Field(events[2], 2), "record_stopped");
    EXPECT_EQ(Field(events[2], 3), path);
    EXPECT_EQ(Field(events[3], 2), "record_started");
    EXPECT_EQ(Field(events[4], 2), "record_stopped");
    EXPECT_EQ(Lines(companion_path(path, "runs")),
              std::vector<std::string>{run_header().substr(0, run_header().size() - 1)});
}

TEST_F(RecordFilesTest, AFileWhoseLastLineWasCutShortGetsItsLineEndFirst) {
    std::ofstream(path) << sample_header() << "2026-05-04T09:41:07.250Z,1.0";
    {
        auto files = Open();
        files->Add(SampleOf(9));
    }
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "2026-05-04T09:41:07.250Z,1.0");
    EXPECT_EQ(Field(lines[2], 2), "9");
}

TEST_F(RecordFilesTest, AFolderThatDoesNotExistIsReportedOnceWithTheSystemsReason) {
    path = (dir / "missing" / "run1.csv").string();
    testing::internal::CaptureStderr();
    std::string why;
    auto files = RecordFiles::Open(
        path, Stamp::Now(), [] {}, why);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(files, nullptr);
    EXPECT_EQ(why, "cannot open the record " + path + ": No such file or directory");
    EXPECT_EQ(err, "quorvane: " + why + "\n");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Through the recorder behind the Record switch: the writer stops at the limit, the switch's
// state follows once the window takes the writer's news in.
TEST_F(RecordFilesTest, AFullDiskStopsTheRecordingOnceAtAWholeLine) {
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2000, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    testing::internal::CaptureStderr();
    Recorder recorder([this] { ++wakes; }, {10000, 20ms});
    ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
    for (int i = 0; i < 500 && recorder.recording(); ++i) {
        recorder.OnSample(SampleOf(i));
        std::this_thread::sleep_for(5ms);
        recorder.Poll();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(recorder.recording());
    const std::string problem =
        "cannot write the record " + path + ": File too large; recording stopped";
    EXPECT_EQ(recorder.problem(), problem);
    EXPECT_EQ(err, "quorvane: " + problem + "\n") << "reported once";
    EXPECT_GE(wakes, 1);
    const std::string text = Read(path);
    EXPECT_LE(text.size(), 2000u);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "no row cut short";
    const auto lines = Lines(path);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(Field(lines[i], 2), std::to_string(i - 1));
    EXPECT_GT(lines.size(), 5u);
}

TEST_F(RecordFilesTest, RowsBeyondTheQueueAreDroppedAndCounted) {
    testing::internal::CaptureStderr();
    // The writer does not come round before the end, so the queue of five fills: the
    // recording's start and four samples.
    auto files = Open({5, 1h});
    for (int i = 0; i < 7; ++i)
        files->Add(SampleOf(i));
    files.reset();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Lines(path).size(), 1u + 4u);
    EXPECT_EQ(err,
              "quorvane: 3 rows of the record " + path + " dropped: the disk did not keep up\n");
    const auto events = Lines(companion_path(path, "events"));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Field(events[2], 2), "rows_dropped");
    EXPECT_EQ(Field(events[2], 5), "3");
}

TEST_F(RecordFilesTest, TheRecorderReportsAFailedStartAndWritesTheRunUnderWayAtItsStop) {
    const std::string missing = (dir / "missing" / "x.csv").string();
    {
        Recorder recorder([] {});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(recorder.Start(missing, Stamp::Now()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "quorvane: " + recorder.problem() + "\n");
        EXPECT_FALSE(recorder.recording());
        EXPECT_EQ(recorder.problem(),
                  "cannot open the record " + missing + ": No such file or directory");

        ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
        EXPECT_TRUE(recorder.recording());
        EXPECT_EQ(recorder.problem(), "");
        EXPECT_EQ(recorder.path(), path);
        recorder.OnSample(SampleOf(5));
        RunSummary run;
        run.start = Stamp::Now();
        run.duration = 1500ms;
        run.ended = "still_on";
        run.current.Add(300);
        recorder.Stop(Stamp::Now(), run);
        EXPECT_FALSE(recorder.recording());
        recorder.OnSample(SampleOf(6));
    }
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Field(lines[1], 2), "5");
    const auto runs = Lines(companion_path(path, "runs"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Field(runs[1], 2), "1.500");
    EXPECT_EQ(Field(runs[1], 3), "still_on");
    const auto events = Lines(companion_path(path, "events"));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Field(events.back(), 2), "record_stopped");
}

// A child records a sample every 10 ms and tells the parent each one it handed over; the
// parent kills it without warning. The file holds whole lines only, the samples in order
// with none missing in between, and every sample handed over more than a second before the
// kill.
TEST_F(RecordFilesTest, APanelKilledMidRecordLosesAtMostTheLastSecond) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_fds[0]);
        std::string why;
        auto files = RecordFiles::Open(
            path, Stamp::Now(), [] {}, why);
        if (!files) _exit(1);
        for (std::int32_t i = 0;; ++i) {
            files->Add(SampleOf(i));
            const std::int64_t handed[2] = {
                i, std::chrono::steady_clock::now().time_since_epoch().count()};
            if (write(pipe_fds[1], handed, sizeof handed) != sizeof handed) _exit(1);
            std::this_thread::sleep_for(10ms);
        }
    }
    close(pipe_fds[1]);
    std::vector<std::pair<std::int64_t, std::chrono::steady_clock::time_point>> handed;
    auto read_one = [&] {
        std::int64_t h[2];
        if (read(pipe_fds[0], h, sizeof h) != sizeof h) return false;
        handed.emplace_back(
            h[0], std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(h[1])));
        return true;
    };
    while (handed.size() < 250 && read_one()) {
    }
    ASSERT_EQ(handed.size(), 250u);
    kill(child, SIGKILL);
    const auto killed = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read_one()) {
    }
    close(pipe_fds[0]);

    const std::string text = Read(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "whole lines only";
    const auto lines = Lines(path);
    EXPECT_EQ(lines[0] + "\n", sample_header());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 16) << lines[i];
        ASSERT_EQ(Field(lines[i], 2), std::to_string(i - 1)) << "in order, none missing";
    }
    const std::size_t kept = lines.size() - 1;
    for (const auto& [seq, at] : handed) {
        if (at >= killed - 1s) continue;
        EXPECT_LT(std::size_t(seq), kept)
            << "handed over " << (killed - at) / 1ms << " ms before the kill";
    }
    EXPECT_GT(kept, 100u);
}

}  // namespace
