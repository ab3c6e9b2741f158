#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "record/process.h"

// The three files of one recording and the thread that writes them. The window's thread only
// queues what is to be written (a bounded queue under a short lock, never a system call); the
// writer formats the lines and hands them to the system at least every flush period, so a
// slow disk delays rows and never the poll cycle. Files are appended to and never truncated;
// a header goes only into an empty file.
class RecordFiles {
  public:
    struct Options {
        // Entries queued beyond this are dropped and counted.
        std::size_t queue_limit = 10000;
        // Well short of a second, so that a row is on its way to the disk within one even when
        // the writer's thread waits a little for the processor.
        std::chrono::milliseconds flush_period{750};
    };

    // What the writer has to tell, read on any thread.
    struct Status {
        // Why writing stopped, naming the file and the system's reason; empty while it goes on.
        std::string problem;
        std::uint64_t dropped = 0;
        // The writer has ended: closed, or stopped by a problem.
        bool finished = false;
    };

    // Opens the record at path and the events and runs files beside it, for appending (and
    // creating), and starts the writer. On failure: nullptr, with the file and the system's
    // reason in why. wake is called on the writer's thread whenever its status changed.
    static std::unique_ptr<RecordFiles> Open(const std::string& path, const Stamp& began,
                                             std::function<void()> wake, std::string& why,
                                             Options options);
    static std::unique_ptr<RecordFiles> Open(const std::string& path, const Stamp& began,
                                             std::function<void()> wake, std::string& why) {
        return Open(path, began, std::move(wake), why, Options{});
    }

    // Writes what is queued, then returns once the writer has ended.
    ~RecordFiles();

    void Add(const Sample& sample);
    void Add(const ProcessEvent& event);
    void Add(const RunSummary& run);

    // Queues the record's last event and asks the writer to write what is queued and end;
    // returns at once.
    void Close(const Stamp& at);

    Status status() const;

  private:
    using Entry = std::variant<Sample, ProcessEvent, RunSummary>;
    RecordFiles(std::array<std::string, 3> paths, std::array<int, 3> fds, const Stamp& began,
                std::function<void()> wake, Options options);
    void Queue(Entry entry);
    void Write();
    // Hands one file's text to the system; false with the problem set when it cannot.
    bool WriteOut(std::size_t file, const std::string& text);

    const std::array<std::string, 3> paths_;
    const std::array<int, 3> fds_;
    const Stamp began_;
    const std::function<void()> wake_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable closing_signal_;
    std::vector<Entry> queue_;
    std::uint64_t dropped_unreported_ = 0;
    bool closing_ = false;
    Status status_;

    std::thread writer_;
};
