#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/message.h"
#include "record/process.h"

// The three files of one recording and the thread that writes them. The window's thread only
// queues what is to be written (a bounded queue under a short lock, never a system call); the
// writer formats the lines and hands them to the system at least every flush period, so a
// slow disk delays rows and never the poll cycle. Files are appended to and never truncated;
// a header goes only into an empty file, and a file that has rows must begin with the
// record's own header. Each regular file is locked (flock) for as long as it is written, so
// that two panels never write one record.
class RecordFiles {
  public:
    struct Options {
        // Entries queued beyond this are dropped and counted.
        std::size_t queue_limit = 10000;
        // Well short of a second, so that a row is on its way to the disk within one even when
        // the writer's thread waits a little for the processor.
        std::chrono::milliseconds flush_period{750};
        // A hand-over to the system that has lasted this long means the file takes nothing (a
        // pipe whose reader stopped, a share that hangs): rows that come meanwhile are dropped
        // and counted instead of queued.
        std::chrono::milliseconds stall_limit{5000};
        // At the end, the time the writer is given to finish before it is left behind.
        std::chrono::milliseconds end_wait{3000};
    };

    // What the writer has to tell, read on any thread.
    struct WriterState {
        // Why writing stopped, naming the file and the system's reason; empty while it goes on.
        Message problem;
        // Rows dropped so far, reported or not.
        std::uint64_t dropped = 0;
        // The file has taken nothing for the stall limit and rows are being dropped.
        bool stuck = false;
        // The writer has ended: closed, or stopped by a problem.
        bool finished = false;
    };

    // Opens the record at path and the events and runs files beside it, for appending (and
    // creating), locks them and starts the writer. Every name is checked before any file is
    // created, and a file created here is removed again when another cannot be opened. On
    // failure: nullptr, with the file and the reason in why, also on standard error. wake is
    // called on the writer's thread whenever its status changed.
    static std::unique_ptr<RecordFiles> Open(const std::string& path, const Stamp& began,
                                             std::function<void()> wake, Message& why,
                                             Options options);
    static std::unique_ptr<RecordFiles> Open(const std::string& path, const Stamp& began,
                                             std::function<void()> wake, Message& why) {
        return Open(path, began, std::move(wake), why, Options{});
    }

    // Ends the writer as End does, with the end wait of the options.
    ~RecordFiles();

    void Add(const Sample& sample);
    void Add(const ProcessEvent& event);
    void Add(const RunSummary& run);

    // Queues the record's last event and asks the writer to write what is queued and end;
    // returns at once.
    void Close(const Stamp& at);

    // Asks the writer to write what is queued and end, and waits for it until the deadline.
    // A writer that has not ended by then is left behind: its rows not yet written are
    // reported on standard error, it is told nothing more, and its thread goes on alone until
    // the system takes its bytes or the process ends.
    void End(std::chrono::steady_clock::time_point deadline);
    // Waits until the writer has ended or the deadline has passed; true when it has ended.
    bool WaitFinished(std::chrono::steady_clock::time_point deadline);

    const std::array<std::string, 3>& paths() const;
    WriterState status() const;

  private:
    struct Writer;
    explicit RecordFiles(std::shared_ptr<Writer> writer);

    std::shared_ptr<Writer> writer_;
    std::thread thread_;
};
