#include "link/reply_read.h"

#include <algorithm>
#include <thread>

#include "platform/serial/com_port.h"

namespace {

// Bytes a read of the poll cycle takes at least: the status reply's significant bytes.
constexpr std::size_t kReadSize = status_reply_layout.size - 1;

std::span<const unsigned char> AsBytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

bool HasCr(std::span<const unsigned char> bytes) {
    return std::find(bytes.begin(), bytes.end(), '\r') != bytes.end();
}

bool SleepAWhile(std::chrono::steady_clock::time_point deadline) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    // Asks for no more than the time left: with 0.4 ms to go it requests 0.4 ms, otherwise 1 ms.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        deadline - now, std::chrono::milliseconds(1)));
    return true;
}

// Appends at most count bytes that wait.
void ReadMore(TComPort& port, std::string& bytes, std::size_t count) {
    // The string is grown first so that the port can write straight into its tail, then cut back
    // to the count that came.
    const std::size_t had = bytes.size();
    bytes.resize(had + count);
    const int n = port.Read(bytes.data() + had, static_cast<int>(count));
    bytes.resize(had + static_cast<std::size_t>(n));
}

}  // namespace

std::chrono::microseconds completion_time(std::size_t missing) {
    return LineTime(missing) + adapter_latency;
}

bool reply_under_way(std::span<const unsigned char> bytes, const ReplyLayout& layout) {
    if (bytes.empty() || bytes.size() >= layout.size || HasCr(bytes)) return false;
    const std::string header = reply_header(layout);
    const std::size_t n = std::min(bytes.size(), header.size());
    return std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                      header.begin());
}

std::size_t late_bytes(std::span<const unsigned char> bytes, const LateReply& late) {
    // A CR beyond the missing count cannot end the late reply, so the search stops there.
    const std::size_t within = std::min(bytes.size(), late.missing);
    const auto first = bytes.begin();
    const auto cr = std::find(first, first + static_cast<std::ptrdiff_t>(within), '\r');
    if (cr == first + static_cast<std::ptrdiff_t>(within)) return 0;
    const std::size_t length = static_cast<std::size_t>(cr - first) + 1;
    // A '#' before the CR means that a new reply has begun. With 4 bytes missing, "123\r#02" gives
    // 4 late bytes.
    if (late.begun) return std::find(first, cr, '#') == cr ? length : 0;
    // The length test comes first and keeps the header comparison within the bytes read.
    const bool headed =
        length > late.header.size() && std::equal(late.header.begin(), late.header.end(), first);
    return headed ? length : 0;
}

ReplyReader::ReplyReader() : wait_(SleepAWhile) {}

ReplyReader::Taken ReplyReader::Read(TComPort& port, const ReplyLayout& layout) {
    // A late reply that begins like the one now expected cannot be told from it. A read that
    // fails leaves what may come late as it was.
    const std::string header = reply_header(layout);
    std::optional<LateReply> late = late_;
    if (late && !late->begun && late->header == header) late.reset();

    Taken taken;
    // A line known to echo hands back the frames sent first: room for them too.
    const std::size_t echo = echo_.seen() ? echo_.expected() : 0;
    ReadMore(port, taken.bytes, (late ? late->missing : 0) + echo + std::max(kReadSize, layout.size));
    if (late) taken.late = late_bytes(AsBytes(taken.bytes), *late);
    taken.came_late = taken.late > 0;
    auto reply = [&] { return AsBytes(taken.bytes).subspan(taken.late); };
    TakeEcho(port, taken);

    if (reply_under_way(reply(), layout)) {
        const auto deadline =
            std::chrono::steady_clock::now() + completion_time(layout.size - reply().size());
        while (reply_under_way(reply(), layout) && wait_(deadline))
            ReadMore(port, taken.bytes, layout.size - reply().size());
    }

    // What the read took beyond the reply may be the echo of a frame sent since.
    const auto cr = std::find(reply().begin(), reply().end(), '\r');
    const std::size_t end = cr == reply().end() ? layout.size : std::size_t(cr - reply().begin()) + 1;
    if (reply().size() > end) echo_.Trailing(reply().subspan(end));

    if (reply().empty())
        late_ = LateReply{header, layout.size, false};
    else if (reply_under_way(reply(), layout))
        late_ = LateReply{header, layout.size - reply().size(), true};
    else
        late_.reset();
    return taken;
}

void ReplyReader::TakeEcho(TComPort& port, Taken& taken) {
    auto rest = [&] { return AsBytes(taken.bytes).subspan(taken.late); };
    std::size_t echo = echo_.Leading(rest());
    // An echo still coming in is waited for as a reply under way is.
    if (const std::size_t missing = echo_.Missing(rest().subspan(echo)); missing > 0) {
        const auto deadline = std::chrono::steady_clock::now() + completion_time(missing);
        while (echo_.Missing(rest().subspan(echo)) > 0 && wait_(deadline))
            ReadMore(port, taken.bytes, echo_.Missing(rest().subspan(echo)));
        echo += echo_.Leading(rest().subspan(echo));
    }
    taken.late += echo;
    taken.echo = echo > 0;
}

std::string ReplyReader::Drain(TComPort& port) {
    late_.reset();
    echo_.Forget();
    return port.ReadAll();
}
