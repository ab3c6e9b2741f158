#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/core/files.h"
#include "record/record_rows.h"

namespace {

enum File : std::size_t { samples, events, runs };

// The C library's words for its error number; the system's category would take the number
// for a Windows error code there.
std::string Reason(int error) {
    return std::generic_category().message(error);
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

// What goes first into a file opened for appending: the header into an empty one, a line end
// after a last line cut short (a panel killed in the middle of a write) so that new rows start
// on a line of their own, nothing otherwise.
std::string Lead(int fd, const std::string& header) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    if (st.st_size == 0) return header;
    char last = '\n';
    if (ReadAt(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') return "\n";
    return {};
}

void Report(const std::string& message) {
    const std::string line = "quorvane: " + message + "\n";
    WriteAll(STDERR_FILENO, line);
}

}  // namespace

std::unique_ptr<RecordFiles> RecordFiles::Open(const std::string& path, const Stamp& began,
                                               std::function<void()> wake, std::string& why,
                                               Options options) {
    const std::array<std::string, 3> paths = {path, companion_path(path, "events"),
                                              companion_path(path, "runs")};
    const std::array<std::string, 3> headers = {sample_header(), event_header(), run_header()};
    std::array<int, 3> fds = {-1, -1, -1};
    auto fail = [&](const std::string& what, const std::string& file, int error) {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
        why = what + " " + file + ": " + Reason(error);
        Report(why);
        return nullptr;
    };
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fds[i] = OpenForAppending(paths[i]);
        if (fds[i] < 0) return fail("cannot open the record", paths[i], errno);
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (const int error = WriteAll(fds[i], Lead(fds[i], headers[i])))
            return fail("cannot write the record", paths[i], error);
    auto files =
        std::unique_ptr<RecordFiles>(new RecordFiles(paths, fds, began, std::move(wake), options));
    files->Add(ProcessEvent{began, EventKind::record_started, "record_started", path, {}, {}, {}});
    return files;
}

RecordFiles::RecordFiles(std::array<std::string, 3> paths, std::array<int, 3> fds,
                         const Stamp& began, std::function<void()> wake, Options options)
    : paths_(std::move(paths)),
      fds_(fds),
      began_(began),
      wake_(std::move(wake)),
      options_(options),
      writer_([this] { Write(); }) {}

RecordFiles::~RecordFiles() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    closing_signal_.notify_one();
    writer_.join();
    for (int fd : fds_)
        ::close(fd);
}

void RecordFiles::Add(const Sample& sample) {
    Queue(sample);
}
void RecordFiles::Add(const ProcessEvent& event) {
    Queue(event);
}
void RecordFiles::Add(const RunSummary& run) {
    Queue(run);
}

void RecordFiles::Close(const Stamp& at) {
    Add(ProcessEvent{at, EventKind::record_stopped, "record_stopped", paths_[samples], {}, {}, {}});
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    closing_signal_.notify_one();
}

RecordFiles::Status RecordFiles::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void RecordFiles::Queue(Entry entry) {
    std::lock_guard lock(mutex_);
    if (closing_ || status_.finished) return;
    if (queue_.size() >= options_.queue_limit) {
        ++dropped_unreported_;
        return;
    }
    queue_.push_back(std::move(entry));
}

void RecordFiles::Write() {
    std::vector<Entry> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        closing_signal_.wait_for(lock, options_.flush_period, [this] { return closing_; });
        batch.swap(queue_);
        const std::uint64_t dropped = std::exchange(dropped_unreported_, 0);
        const bool closing = closing_;
        lock.unlock();

        std::array<std::string, 3> text;
        for (const Entry& entry : batch) {
            if (const auto* s = std::get_if<Sample>(&entry))
                text[samples] += sample_row(*s, began_);
            else if (const auto* e = std::get_if<ProcessEvent>(&entry))
                text[events] += event_row(*e, began_);
            else
                text[runs] += run_row(std::get<RunSummary>(entry), began_);
        }
        batch.clear();
        if (dropped) {
            const std::string count = std::to_string(dropped);
            text[events] += event_row(ProcessEvent{Stamp::Now(),
                                                   EventKind::rows_dropped,
                                                   "rows_dropped",
                                                   paths_[samples],
                                                   {},
                                                   count,
                                                   "the disk did not keep up"},
                                      began_);
            Report(count + " rows of the record " + paths_[samples] +
                   " dropped: the disk did not keep up");
        }
        bool written = true;
        for (std::size_t i = 0; i < text.size() && written; ++i)
            written = WriteOut(i, text[i]);

        lock.lock();
        status_.dropped += dropped;
        if (!written || closing) break;
        if (dropped) {
            lock.unlock();
            wake_();
            lock.lock();
        }
    }
    status_.finished = true;
    lock.unlock();
    wake_();
}

bool RecordFiles::WriteOut(std::size_t file, const std::string& text) {
    std::size_t written = 0;
    const int error = WriteAll(fds_[file], text, &written);
    if (!error) return true;
    // A full disk can take part of a line: take that part back, so that the file ends with a
    // whole row and the next recording's rows start on a line of their own.
    const std::size_t line_end = written ? text.rfind('\n', written - 1) : std::string::npos;
    const std::size_t torn = written - (line_end == std::string::npos ? 0 : line_end + 1);
    struct stat st {};
    if (torn && ::fstat(fds_[file], &st) == 0) ::ftruncate(fds_[file], st.st_size - off_t(torn));
    const std::string problem =
        "cannot write the record " + paths_[file] + ": " + Reason(error) + "; recording stopped";
    Report(problem);
    std::lock_guard lock(mutex_);
    status_.problem = problem;
    return false;
}
