#include "record/record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/file_kind.h"
#include "platform/core/files.h"
#include "platform/core/lock_holder.h"
#include "platform/core/shown_text.h"
#include "platform/core/translatable.h"
#include "record/record_rows.h"

namespace {

using Clock = std::chrono::steady_clock;

enum File : std::size_t { samples, events, runs };

// The C library's words for its error number; the system's category would take the number
// for a Windows error code there.
std::string Reason(int error) {
    return std::generic_category().message(error);
}

// A time for the operator: "5 s", "0.2 s".
std::string SecondsText(Clock::duration d) {
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(d).count() / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) {
        text += '.';
        text += std::to_string(tenths % 10);
    }
    return text + " s";
}

// The whole text, whatever part of it each write takes; the error number on failure, with
// how much was written before it.
int WriteAll(int fd, std::string_view text, std::size_t* written = nullptr) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (written) *written = done;
        if (n < 0) return errno;
        done += std::size_t(n);
    }
    return 0;
}

void Report(const std::string& message) {
    const std::string line = "quorvane: " + shown_text(message) + "\n";
    WriteAll(STDERR_FILENO, line);
}

// A problem of the record, which the window shows in its language: marked in the context
// "Record", which it names.
Message Problem(const char* text, std::vector<MessageArg> args) {
    return Message(text, std::move(args)).In("Record");
}

// Why another panel's lock keeps this one from a file, naming the panel where the system
// tells.
Message HeldBy(int fd) {
    struct stat st {};
    const long pid = ::fstat(fd, &st) == 0 ? LockingProcess(st.st_dev, st.st_ino) : 0;
    if (pid == 0)
        return Problem(QT_TRANSLATE_NOOP("Record", "it is being recorded by another panel"), {});
    const std::string program = ProgramName(pid);
    return Problem(
        QT_TRANSLATE_NOOP("Record", "it is being recorded by %1 (PID %2)"),
        {program.empty() ? MessageArg(Problem(QT_TRANSLATE_NOOP("Record", "another panel"), {}))
                         : MessageArg(program),
         std::to_string(pid)});
}

bool IsPipe(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
}

// Why a name cannot take a record although the system would open it: a device (the port's own
// line, a terminal, /dev/zero) or a socket. A regular file, a named pipe or nothing yet is fine.
Message KindProblem(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    if (type == file_type::regular || type == file_type::fifo || type == file_type::not_found ||
        type == file_type::none)
        return {};
    return Problem(QT_TRANSLATE_NOOP("Record", "it is %1, not a file"), {FileKindName(type)});
}

// The same for what was opened, in case another file took the name in between (a socket
// cannot be opened at all).
Message KindProblem(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return {};
    return KindProblem(S_ISDIR(st.st_mode) ? std::filesystem::file_type::directory
                                           : std::filesystem::file_type::character);
}

// Whether a regular file that has rows begins with this header. An empty file, and anything
// that is not a regular file (a pipe, a terminal), has no earlier rows to match.
bool OwnHeader(int fd, const std::string& header) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return true;
    std::string first(header.size(), '\0');
    const long n = ReadAt(fd, first.data(), first.size(), 0);
    if (n < 0) return false;
    first.resize(std::size_t(n));
    // The header alone without its line end is a file cut short while it was begun.
    return first == header || (st.st_size == off_t(first.size()) && first + "\n" == header);
}

// What goes first into a file opened for appending: the header into an empty one and into a
// pipe (its reader starts from nothing), a line end after a last line cut short (a panel killed
// in the middle of a write) so that new rows start on a line of their own, nothing otherwise.
std::string Lead(int fd, const std::string& header) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    if (IsPipe(fd)) return header;
    if (!S_ISREG(st.st_mode)) return {};
    if (st.st_size == 0) return header;
    char last = '\n';
    if (ReadAt(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') return "\n";
    return {};
}

}  // namespace

// What the writer's thread shares with the window's: it outlives the RecordFiles when the
// writer is left behind at the end.
struct RecordFiles::Writer {
    using Entry = std::variant<Sample, ProcessEvent, RunSummary>;

    std::array<std::string, 3> paths;
    std::array<int, 3> fds = {-1, -1, -1};
    // The headers of pipes, handed over by the writer with the first rows: a pipe that takes
    // nothing must not hold the window's thread at the start.
    std::array<std::string, 3> leads;
    Stamp began;
    Options options;

    mutable std::mutex mutex;
    // Told when the writer is asked to end and when it has ended.
    std::condition_variable signal;
    std::vector<Entry> queue;
    std::uint64_t dropped_unreported = 0;
    bool dropped_while_stuck = false;
    // Since when the writer has been handing a batch to the system, and how many rows it holds.
    std::optional<Clock::time_point> handing_since;
    std::size_t in_hand = 0;
    // How long the last hand-over that made the file stuck lasted.
    Clock::duration last_stall{};
    bool closing = false;
    WriterState status;

    std::mutex wake_mutex;
    std::function<void()> wake;

    ~Writer() { CloseFiles(); }

    // Closing lets go of the locks too: once the writer has ended, its files are free for the
    // next recording to the same name, and on Windows for moving or deleting.
    void CloseFiles() {
        for (int& fd : fds)
            if (fd >= 0) ::close(std::exchange(fd, -1));
    }

    void Queue(Entry entry);
    void Run();
    void Wake();
    // A file deleted or moved away since it was opened: rows written to it would go nowhere
    // the operator looks. The problem naming it; empty when all three are in their place.
    Message Gone() const;
    // Hands one file's text to the system; false with the problem set when it cannot.
    bool WriteOut(std::size_t file, const std::string& text, Message& problem);
};

void RecordFiles::Writer::Queue(Entry entry) {
    bool newly_stuck = false;
    {
        std::lock_guard lock(mutex);
        if (closing || status.finished) return;
        const bool stuck = handing_since && Clock::now() - *handing_since >= options.stall_limit;
        if (stuck || queue.size() >= options.queue_limit) {
            ++dropped_unreported;
            ++status.dropped;
            dropped_while_stuck = dropped_while_stuck || stuck;
            newly_stuck = stuck && !std::exchange(status.stuck, true);
        } else {
            queue.push_back(std::move(entry));
        }
    }
    if (newly_stuck)
        Report("the record " + paths[samples] + " has taken nothing for " +
               SecondsText(options.stall_limit) +
               "; its rows are dropped until it takes them again");
}

void RecordFiles::Writer::Wake() {
    std::lock_guard lock(wake_mutex);
    if (wake) wake();
}

Message RecordFiles::Writer::Gone() const {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!StillNamed(fds[i], paths[i]))
            return Problem(QT_TRANSLATE_NOOP("Record",
                                             "cannot write the record %1: the file was "
                                             "deleted or moved away; recording stopped"),
                           {paths[i]});
    }
    return {};
}

void RecordFiles::Writer::Run() {
    std::vector<Entry> batch;
    std::unique_lock lock(mutex);
    for (;;) {
        signal.wait_for(lock, options.flush_period, [this] { return closing; });
        batch.swap(queue);
        const std::uint64_t dropped = std::exchange(dropped_unreported, 0);
        const bool stuck_drops = std::exchange(dropped_while_stuck, false);
        const bool closing_now = closing;
        handing_since = Clock::now();
        in_hand = batch.size();
        lock.unlock();

        std::array<std::string, 3> text;
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = std::exchange(leads[i], {});
        for (const Entry& entry : batch) {
            if (const auto* s = std::get_if<Sample>(&entry))
                text[samples] += sample_row(*s, began);
            else if (const auto* e = std::get_if<ProcessEvent>(&entry))
                text[events] += event_row(*e, began);
            else
                text[runs] += run_row(std::get<RunSummary>(entry), began);
        }
        batch.clear();
        if (dropped) {
            const std::string count = std::to_string(dropped);
            const std::string why = stuck_drops
                                        ? "the file took nothing for " + SecondsText(last_stall)
                                        : "the disk did not keep up";
            text[events] += event_row(ProcessEvent{Stamp::Now(),
                                                   EventKind::rows_dropped,
                                                   "rows_dropped",
                                                   paths[samples],
                                                   {},
                                                   count,
                                                   why},
                                      began);
            Report(count + " rows of the record " + paths[samples] + " dropped: " + why);
        }
        Message problem = Gone();
        bool written = problem.empty();
        for (std::size_t i = 0; i < text.size() && written; ++i)
            written = WriteOut(i, text[i], problem);
        if (!problem.empty()) Report(problem.English());

        lock.lock();
        const Clock::duration took = Clock::now() - *handing_since;
        handing_since.reset();
        in_hand = 0;
        const bool was_stuck = std::exchange(status.stuck, false);
        if (was_stuck) last_stall = took;
        if (!written) {
            status.problem = problem;
            break;
        }
        if (closing_now) break;
        if (dropped || was_stuck) {
            lock.unlock();
            Wake();
            lock.lock();
        }
    }
    lock.unlock();
    CloseFiles();
    lock.lock();
    status.finished = true;
    lock.unlock();
    signal.notify_all();
    Wake();
}

bool RecordFiles::Writer::WriteOut(std::size_t file, const std::string& text, Message& problem) {
    std::size_t written = 0;
    const int error = WriteAll(fds[file], text, &written);
    if (!error) return true;
    // A full disk can take part of a line: take that part back, so that the file ends with a
    // whole row and the next recording's rows start on a line of their own.
    const std::size_t line_end = written ? text.rfind('\n', written - 1) : std::string::npos;
    const std::size_t torn = written - (line_end == std::string::npos ? 0 : line_end + 1);
    struct stat st {};
    if (torn && ::fstat(fds[file], &st) == 0) ::ftruncate(fds[file], st.st_size - off_t(torn));
    problem =
        Problem(QT_TRANSLATE_NOOP("Record", "cannot write the record %1: %2; recording stopped"),
                {paths[file], Reason(error)});
    return false;
}

std::unique_ptr<RecordFiles> RecordFiles::Open(const std::string& path, const Stamp& began,
                                               std::function<void()> wake, Message& why,
                                               Options options) {
    auto writer = std::make_shared<Writer>();
    writer->paths = record_paths(path);
    writer->began = began;
    writer->options = options;
    writer->wake = std::move(wake);
    const auto& paths = writer->paths;
    auto& fds = writer->fds;
    const std::array<std::string, 3> headers = {sample_header(), event_header(), run_header()};
    std::array<bool, 3> created{};

    auto fail = [&](const Message& problem) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i] >= 0) ::close(std::exchange(fds[i], -1));
            if (created[i]) RemoveFile(paths[i]);
        }
        why = problem;
        Report(why.English());
        return nullptr;
    };
    // what is a sentence with the file as %1 and the system's reason as %2.
    auto system_fail = [&](const char* what, const std::string& file, int error) {
        return fail(Problem(what, {file, Reason(error)}));
    };
    auto refused = [&](const std::string& file, const Message& problem) {
        return fail(
            Problem(QT_TRANSLATE_NOOP("Record", "cannot record to %1: %2"), {file, problem}));
    };

    // Every name first, so that a name the system refuses (too long, a folder in the way)
    // leaves no file behind.
    for (const std::string& file : paths)
        if (const int error = NameProblem(file))
            return system_fail(QT_TRANSLATE_NOOP("Record", "cannot open the record %1: %2"), file,
                               error);
    for (const std::string& file : paths) {
        std::error_code error;
        const Message problem = KindProblem(std::filesystem::status(file, error).type());
        if (!problem.empty()) return refused(file, problem);
    }
    for (const std::string& file : paths)
        if (AmongDevices(file))
            return refused(path, Problem(QT_TRANSLATE_NOOP("Record",
                                                           "its files would be made among the "
                                                           "system's devices in /dev; record "
                                                           "into a folder of files"),
                                         {}));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fds[i] = OpenForAppending(paths[i], true);
        created[i] = fds[i] >= 0;
        if (fds[i] < 0 && errno == EEXIST) fds[i] = OpenForAppending(paths[i], false);
        if (fds[i] < 0)
            return system_fail(QT_TRANSLATE_NOOP("Record", "cannot open the record %1: %2"),
                               paths[i], errno);
        if (const Message problem = KindProblem(fds[i]); !problem.empty())
            return refused(paths[i], problem);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        struct stat st {};
        if (::fstat(fds[i], &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (const int error = LockForWriting(fds[i])) {
            if (error == EWOULDBLOCK) return refused(paths[i], HeldBy(fds[i]));
            return system_fail(QT_TRANSLATE_NOOP("Record", "cannot lock the record %1: %2"),
                               paths[i], error);
        }
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!OwnHeader(fds[i], headers[i]))
            return refused(paths[i], Problem(QT_TRANSLATE_NOOP("Record",
                                                               "it holds something else (its "
                                                               "first line is not the record's "
                                                               "header)"),
                                             {}));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (IsPipe(fds[i])) {
            writer->leads[i] = Lead(fds[i], headers[i]);
            continue;
        }
        if (const int error = WriteAll(fds[i], Lead(fds[i], headers[i])))
            return system_fail(QT_TRANSLATE_NOOP("Record", "cannot write the record %1: %2"),
                               paths[i], error);
    }

    auto files = std::unique_ptr<RecordFiles>(new RecordFiles(std::move(writer)));
    files->Add(ProcessEvent{began, EventKind::record_started, "record_started", path, {}, {}, {}});
    return files;
}

RecordFiles::RecordFiles(std::shared_ptr<Writer> writer)
    : writer_(std::move(writer)), thread_([writer = writer_] { writer->Run(); }) {}

RecordFiles::~RecordFiles() {
    if (thread_.joinable()) End(Clock::now() + writer_->options.end_wait);
}

void RecordFiles::Add(const Sample& sample) {
    writer_->Queue(sample);
}
void RecordFiles::Add(const ProcessEvent& event) {
    writer_->Queue(event);
}
void RecordFiles::Add(const RunSummary& run) {
    writer_->Queue(run);
}

void RecordFiles::Close(const Stamp& at) {
    Add(ProcessEvent{
        at, EventKind::record_stopped, "record_stopped", writer_->paths[samples], {}, {}, {}});
    {
        std::lock_guard lock(writer_->mutex);
        writer_->closing = true;
    }
    writer_->signal.notify_all();
}

bool RecordFiles::WaitFinished(Clock::time_point deadline) {
    std::unique_lock lock(writer_->mutex);
    return writer_->signal.wait_until(lock, deadline, [this] { return writer_->status.finished; });
}

void RecordFiles::End(Clock::time_point deadline) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(writer_->mutex);
        writer_->closing = true;
    }
    writer_->signal.notify_all();
    if (WaitFinished(deadline)) {
        thread_.join();
        return;
    }
    {
        std::lock_guard lock(writer_->wake_mutex);
        writer_->wake = nullptr;
    }
    std::uint64_t unwritten = 0;
    {
        std::lock_guard lock(writer_->mutex);
        unwritten = writer_->in_hand + writer_->queue.size() + writer_->dropped_unreported;
    }
    Report("the record " + writer_->paths[samples] + " took nothing in the " +
           SecondsText(writer_->options.end_wait) +
           " it was given at the end: " + std::to_string(unwritten) + " rows not written");
    thread_.detach();
}

const std::array<std::string, 3>& RecordFiles::paths() const {
    return writer_->paths;
}

RecordFiles::WriterState RecordFiles::status() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->status;
}
