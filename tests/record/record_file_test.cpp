// The record's files on a real file system: created with a header, appended to and never
// truncated, a folder that does not exist, a full disk (a file size limit stands in for it),
// a queue that overflows, a panel killed in the middle of a recording, a pipe whose reader
// stopped, a second panel on the same file, someone else's file, a file deleted or moved away,
// and names that are not UTF-8 or too long.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/shown_text.h"
#include "platform/core/utf8.h"
#include "record/csv.h"
#include "record/process_observer.h"
#include "record/record_file.h"
#include "record/record_rows.h"
#include "record/recorder.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class RecordFilesTest : public ::testing::Test {
  protected:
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
        Message why;
        auto files = RecordFiles::Open(
            path, Stamp::Now(), [this] { ++wakes; }, why, options);
        EXPECT_TRUE(files) << why.English();
        return files;
    }

    // An open of the record that is refused: why, and what it said on the standard error.
    struct Refusal {
        std::string why;
        std::string err;
    };
    Refusal OpenRefused() const {
        testing::internal::CaptureStderr();
        Message why;
        auto files = RecordFiles::Open(
            path, Stamp::Now(), [] {}, why);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(files, nullptr);
        return {why.English(), err};
    }

    // The names in the folder, as the system gives them.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        DIR* folder = opendir(dir.path().c_str());
        while (const dirent* entry = readdir(folder))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(folder);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Waits for what the test looks for; false after 20 s.
    template <class Condition>
    static bool WaitFor(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    // A pipe in the place of the record whose reader has stopped reading: it holds what it can
    // and takes nothing more.
    int FullPipe(const std::string& at) {
        EXPECT_EQ(mkfifo(at.c_str(), 0600), 0);
        const int fd = ::open(at.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        return fd;
    }
    static void Drain(int fd) {
        char buffer[65536];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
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
    const auto [why, err] = OpenRefused();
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
    EXPECT_EQ(recorder.problem().English(), problem);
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
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quorvane: " + recorder.problem().English() + "\n");
        EXPECT_FALSE(recorder.recording());
        EXPECT_EQ(recorder.problem().English(),
                  "cannot open the record " + missing + ": No such file or directory");

        ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
        EXPECT_TRUE(recorder.recording());
        EXPECT_TRUE(recorder.problem().empty());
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
        Message why;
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
        if (!ReadWithin(pipe_fds[0], h, sizeof h)) return false;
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

// A pipe whose reader stopped, as a share that hangs: the rows that come while it takes nothing
// are dropped and counted, not queued without end; once it takes again the count goes into
// the events file.
TEST_F(RecordFilesTest, RowsAFileThatTakesNothingCannotTakeAreDroppedAndReported) {
    const int reader = FullPipe(path);
    testing::internal::CaptureStderr();
    Recorder recorder([this] { ++wakes; }, {10000, 20ms, 1s, 1s});
    ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
    recorder.OnSample(SampleOf(0));
    int added = 1;
    ASSERT_TRUE(WaitFor([&] {
        recorder.OnSample(SampleOf(added++));
        recorder.Poll();
        return recorder.stuck();
    }));
    for (int i = 0; i < 5; ++i)
        recorder.OnSample(SampleOf(added++));
    recorder.Poll();
    EXPECT_TRUE(recorder.recording()) << "a file that takes nothing may take again";
    EXPECT_EQ(recorder.dropped(), 6u) << "the row that found it stuck and the five after";

    Drain(reader);
    ASSERT_TRUE(WaitFor([&] {
        recorder.Poll();
        return !recorder.stuck();
    }));
    ASSERT_TRUE(WaitFor([&] { return Lines(companion_path(path, "events")).size() == 3; }));
    recorder.Stop(Stamp::Now(), std::nullopt);
    ASSERT_TRUE(WaitFor([&] { return Lines(companion_path(path, "events")).size() >= 4; }));
    const std::string err = testing::internal::GetCapturedStderr();
    Drain(reader);
    close(reader);

    EXPECT_NE(err.find("quorvane: the record " + path +
                       " has taken nothing for 1 s; its rows are dropped until it takes them "
                       "again\n"),
              std::string::npos)
        << err;
    EXPECT_NE(
        err.find("quorvane: 6 rows of the record " + path + " dropped: the file took nothing for "),
        std::string::npos)
        << err;
    const auto events = Lines(companion_path(path, "events"));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(Field(events[2], 2), "rows_dropped");
    EXPECT_EQ(Field(events[2], 5), "6");
    EXPECT_EQ(Field(events[2], 6).rfind("the file took nothing for ", 0), 0u);
    EXPECT_EQ(Field(events[3], 2), "record_stopped");
}

// At the end a writer that cannot hand its rows over is given its time and then left behind:
// the end comes regardless, and what was not written is said.
TEST_F(RecordFilesTest, AWriterThatCannotFinishIsLeftBehindAtTheEndWithItsRowsCounted) {
    const int reader = FullPipe(companion_path(path, "events"));
    testing::internal::CaptureStderr();
    {
        Recorder recorder([this] { ++wakes; }, {10000, 20ms, 1h, 200ms});
        ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
        for (int i = 0; i < 3; ++i)
            recorder.OnEvent(ProcessEvent{Stamp::Now(), EventKind::read, "read", {}, {}, {}, {}});
        recorder.Stop(Stamp::Now(), std::nullopt);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "quorvane: the record " + path +
                       " took nothing in the 0.2 s it was given at the end: 5 rows not written\n")
        << "the start, three reads and the stop";
    // The writer left behind finishes once the pipe takes again.
    Drain(reader);
    close(reader);
}

TEST_F(RecordFilesTest, ASecondPanelOnTheSameRecordIsRefusedAndToldWhichHoldsIt) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Message why;
        auto files = RecordFiles::Open(
            path, Stamp::Now(), [] {}, why);
        const char byte = files ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        char end;
        if (read(done[0], &end, 1) != 1) _exit(1);
        files.reset();
        _exit(0);
    }
    char byte = 0;
    ASSERT_TRUE(ReadWithin(ready[0], &byte, 1)) << "the other panel never said it was ready";
    ASSERT_EQ(byte, 1);
    const std::string before = Read(path);

    const auto [why, err] = OpenRefused();
    std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
    std::string program;
    std::getline(comm, program);
    EXPECT_EQ(why, "cannot record to " + path + ": it is being recorded by " + program + " (PID " +
                       std::to_string(child) + ")");
    EXPECT_EQ(err, "quorvane: " + why + "\n");
    EXPECT_EQ(Read(path), before) << "nothing written by the refused panel";

    ASSERT_EQ(write(done[1], &byte, 1), 1);
    const int status = WaitForChild(child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(Open(), nullptr) << "free once the other panel has let go";
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
}

// A file whose rows are someone else's is not appended to, whichever of the three it is; a
// companion made for the refused record is taken away again.
TEST_F(RecordFilesTest, AFileWithAnotherHeaderIsNotAppendedTo) {
    for (const std::string kind : {"", "events", "runs"}) {
        SCOPED_TRACE(kind);
        TempDir folder;
        path = (folder / "budget.csv").string();
        const std::string foreign = kind.empty() ? path : companion_path(path, kind);
        std::ofstream(foreign) << "item,cost\nrent,900\n";
        EXPECT_EQ(OpenRefused().why,
                  "cannot record to " + foreign +
                      ": it holds something else (its first line is not the record's "
                      "header)");
        EXPECT_EQ(Read(foreign), "item,cost\nrent,900\n");
        for (const std::string& file : record_paths(path))
            EXPECT_EQ(fs::exists(file), file == foreign) << file;
    }
}

TEST_F(RecordFilesTest, AFileDeletedOrMovedAwayWhileRecordingIsAWriteFailure) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> act;
    };
    for (const Case& c : std::vector<Case>{
             {"deleted", [](const std::string& file) { ::unlink(file.c_str()); }},
             {"moved", [](const std::string& file) { fs::rename(file, file + ".old"); }},
         }) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        path = (folder / "run1.csv").string();
        testing::internal::CaptureStderr();
        Recorder recorder([] {}, {10000, 20ms, 1h, 3s});
        ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
        recorder.OnSample(SampleOf(1));
        ASSERT_TRUE(WaitFor([&] { return Lines(path).size() == 2; }));
        c.act(companion_path(path, "events"));
        recorder.OnSample(SampleOf(2));
        ASSERT_TRUE(WaitFor([&] {
            recorder.Poll();
            return !recorder.recording();
        }));
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string problem = "cannot write the record " + companion_path(path, "events") +
                                    ": the file was deleted or moved away; recording stopped";
        EXPECT_EQ(recorder.problem().English(), problem);
        EXPECT_EQ(err, "quorvane: " + problem + "\n");
    }
}

// A version code garbled on the line and a record's own name that is not UTF-8: the files
// keep the name's bytes, and their text escapes what is not UTF-8.
TEST_F(RecordFilesTest, NamesAreKeptAsTheSystemGivesThemAndTheTextIsUtf8) {
    path = (dir / "caf\xe9.csv").string();
    {
        auto files = Open();
        files->Add(ProcessEvent{Stamp::Now(),
                                EventKind::version,
                                "version",
                                "SR\xe9"
                                "14",
                                {},
                                {},
                                "unknown generator"});
        files->Close(Stamp::Now());
    }
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"caf\xe9.csv", "caf\xe9.events.csv", "caf\xe9.runs.csv"}));
    const std::string events = Read(companion_path(path, "events"));
    for (std::string_view rest = events; !rest.empty();) {
        const std::size_t n = utf8_sequence(rest);
        ASSERT_NE(n, 0u) << "not UTF-8 at " << events.size() - rest.size();
        rest.remove_prefix(n);
    }
    const auto lines = Lines(companion_path(path, "events"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Field(lines[1], 3), shown_text(path));
    EXPECT_EQ(Field(lines[1], 3).substr(Field(lines[1], 3).size() - 11), "caf\\xE9.csv");
    EXPECT_EQ(Field(lines[2], 3), "SR\\xE914");
}

// Every name is checked before any file is made: a name whose companions would be too long
// leaves nothing behind.
TEST_F(RecordFilesTest, ANameTooLongForItsCompanionsLeavesNoFileBehind) {
    const std::string stem(245, 'r');
    path = (dir / (stem + ".csv")).string();
    EXPECT_EQ(OpenRefused().why,
              "cannot open the record " + companion_path(path, "events") + ": File name too long");
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

// The switch turned off and on again onto the same files: the writer still finishing them is
// given its end wait first; one that finishes in it hands them over, one that is stuck keeps them
// and the new recording is refused with the reason, and both leave the window free afterwards.
TEST_F(RecordFilesTest, SwitchedOffAndOnTheSameFilesWaitForTheWriterStillFinishingThem) {
    const int reader = FullPipe(companion_path(path, "events"));
    testing::internal::CaptureStderr();
    std::atomic<bool> draining = false, ended = false;
    std::thread drain([&] {
        while (!ended) {
            if (draining) Drain(reader);
            std::this_thread::sleep_for(5ms);
        }
    });
    {
        Recorder recorder([this] { ++wakes; }, {10000, 20ms, 1h, 200ms});
        ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
        recorder.Stop(Stamp::Now(), std::nullopt);
        EXPECT_FALSE(recorder.Start(path, Stamp::Now()))
            << "the stuck writer still holds the files";
        EXPECT_NE(recorder.problem().English().find(": it is being recorded by "),
                  std::string::npos)
            << recorder.problem().English();
        EXPECT_FALSE(recorder.recording());

        // Once the pipe takes again the old writer finishes in the wait and hands them over.
        draining = true;
        EXPECT_TRUE(recorder.Start(path, Stamp::Now())) << recorder.problem().English();
        EXPECT_TRUE(recorder.problem().empty()) << recorder.problem().English();
        recorder.Stop(Stamp::Now(), std::nullopt);
    }
    ended = true;
    drain.join();
    testing::internal::GetCapturedStderr();
    close(reader);
}

// A run going on is marked in the events file from its first status reply (run_begun, its
// start as subject), so a panel killed during it leaves it behind while the runs file holds
// finished runs alone; its end adds its row and the verdict event with the same start.
TEST_F(RecordFilesTest, ARunGoingOnIsInTheEventsFileBeforeItEndsAndAfterAKill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Recorder recorder([] {}, {10000, 20ms, 1h, 3s});
        GeneratorModel model;
        ProcessObserver observer(model);
        observer.AddSink(&recorder);
        if (!recorder.Start(path, Stamp::Now())) _exit(1);
        for (;;) {
            observer.StatusAccepted({100, 200, 30, 0, 300, '1'});
            std::this_thread::sleep_for(10ms);
        }
    }
    const std::string events = companion_path(path, "events");
    auto begun = [&] {
        for (const std::string& line : Lines(events))
            if (Field(line, 2) == "run_begun") return true;
        return false;
    };
    const bool written = WaitFor(begun);
    // Long enough for a row of the runs file to have been handed over, had there been one.
    std::this_thread::sleep_for(100ms);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(written) << "run_begun in " << events;
    EXPECT_EQ(Lines(companion_path(path, "runs")).size(), 1u) << "the header alone";

    // Ended while the panel lives: one row, and the verdict for the start that began it.
    TempDir folder;
    path = (folder / "run2.csv").string();
    {
        Recorder recorder([] {}, {10000, 20ms, 1h, 3s});
        GeneratorModel model;
        ProcessObserver observer(model);
        observer.AddSink(&recorder);
        ASSERT_TRUE(recorder.Start(path, Stamp::Now()));
        for (int i = 0; i < 3; ++i)
            observer.StatusAccepted({100, 200, 30, 0, 300, '1'});
        observer.StatusAccepted({100, 200, 30, 0, 300, '0'});
    }
    const auto ended = Lines(companion_path(path, "runs"));
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(Field(ended[1], 3), "off");
    EXPECT_EQ(Field(ended[1], 4), "3");
    EXPECT_EQ(Field(ended[1], 22), "pass");
    std::vector<std::string> marks;
    for (const std::string& line : Lines(companion_path(path, "events")))
        if (Field(line, 2) == "run_begun" || Field(line, 2) == "verdict")
            marks.push_back(Field(line, 2) + " " + Field(line, 3) + " " + Field(line, 5));
    EXPECT_EQ(marks, (std::vector<std::string>{"run_begun " + Field(ended[1], 0) + " ",
                                               "verdict " + Field(ended[1], 0) + " pass"}));
}

}  // namespace
