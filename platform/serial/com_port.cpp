#include "platform/serial/com_port.h"

#include <algorithm>
#include <chrono>

// What both back ends share: the line's timing and the reopening of a device that went away.
// The system's side is in com_port_posix.cpp or com_port_windows.cpp.

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::chrono::microseconds LineTime(std::size_t bytes) {
    constexpr long long kBitsPerByte = 10, kBaud = 19200, kMicrosecondsPerSecond = 1000000;
    const long long bits = static_cast<long long>(bytes) * kBitsPerByte;
    return std::chrono::microseconds((bits * kMicrosecondsPerSecond + kBaud - 1) / kBaud);
}

void TComPort::SetPort(const std::string& name) {
    if (name == port_) return;
    port_ = name;
    if (!Connected()) return;
    Close();
    Open();
}

void TComPort::Open() {
    if (Connected()) return;
    OpenDevice();
    open_ = true;
}

void TComPort::SetReopenInterval(int ms) {
    reopen_interval_ = std::chrono::milliseconds(std::max(ms, 0));
}

void TComPort::Lose() {
    Release();
    // The device has only just gone: the first try to open it again waits one interval.
    last_open_attempt_ = Clock::now();
}

bool TComPort::Reopen() {
    if (!comes_back_) return false;
    const auto now = Clock::now();
    if (now - last_open_attempt_ < reopen_interval_) return false;
    last_open_attempt_ = now;
    try {
        OpenDevice();
    } catch (const EComPort&) {
        return false;
    }
    return true;
}

bool TComPort::EnsureDevice() {
    return fd_ >= 0 || Reopen();
}

int TComPort::Read(void* buffer, int count) {
    if (!Connected()) throw NotOpen(PortUse::read);
    if (count <= 0) return 0;
    return ReadSome(buffer, static_cast<std::size_t>(count));
}

std::string TComPort::ReadAll() {
    constexpr std::size_t kReadAllLimit = 64 * 1024;
    if (!Connected()) throw NotOpen(PortUse::read);
    char chunk[4096];
    std::string got;
    int n = ReadSome(chunk, sizeof chunk);
    // Once bytes are taken they are the caller's: whatever fails after them, the next call
    // meets it again and reports it.
    while (n > 0) {
        got.append(chunk, static_cast<std::size_t>(n));
        if (got.size() >= kReadAllLimit) break;
        n = ReadQuietly(chunk, std::min(sizeof chunk, kReadAllLimit - got.size()));
    }
    return got;
}

void TComPort::SetWriteMargin(int ms) {
    write_margin_ = std::chrono::milliseconds(std::max(ms, 0));
}

std::chrono::microseconds TComPort::WriteBudget(std::size_t bytes) const {
    return LineTime(bytes) + write_margin_;
}

void TComPort::Close() {
    if (fd_ >= 0) Release();
    open_ = false;
}
