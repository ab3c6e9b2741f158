#include "platform/serial/com_port.h"

#include <windows.h>

#include <timeapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/core/shown_text.h"
#include "platform/core/windows_text.h"
#include "platform/serial/device_path.h"
#include "platform/serial/open_failure.h"

// The Windows back end: the port's handle, opened for this program alone (no sharing), kept
// under a descriptor of the C library so that the port object is the same on every system.

struct SavedLine {
    DCB line{};
    COMMTIMEOUTS timeouts{};
};

namespace {

using Clock = std::chrono::steady_clock;

// Queue sizes asked of the driver: room for many frames, as a UART's FIFO would give on Linux.
constexpr DWORD kQueueBytes = 1024;

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Reads return at once with what waits: an interval of MAXDWORD with both totals 0.
COMMTIMEOUTS ReadAtOnce(DWORD write_ms) {
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.WriteTotalTimeoutConstant = write_ms;
    return timeouts;
}

// 19200 baud, 8 data bits, no parity, one stop bit; no flow control of any kind, DTR and RTS held
// off, nothing replaced or dropped, a line error aborts nothing.
void SetFixedLine(DCB& dcb) {
    dcb.BaudRate = CBR_19200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = FALSE;
}

bool LineTaken(const DCB& set, const DCB& read) {
    return read.BaudRate == set.BaudRate && read.ByteSize == set.ByteSize &&
           read.Parity == set.Parity && read.StopBits == set.StopBits &&
           !read.fOutxCtsFlow && !read.fOutxDsrFlow && !read.fOutX && !read.fInX;
}

// Drivers without modem-line control (Wine's on a pseudo-terminal, some virtual ports) refuse
// the call as not supported: DTR and RTS are already off through the line settings.
bool ModemLineRefused(DWORD code) {
    return code == ERROR_NOT_SUPPORTED;
}

}  // namespace

// Here, where the saved line is a complete type.
TComPort::TComPort() = default;

TComPort::~TComPort() {
    Close();
}

std::string TComPort::Label() const {
    return shown_text(port_);
}

EComPort TComPort::NotOpen(PortUse use) const {
    return EComPort(use, Label(), kPortNotOpen, ERROR_INVALID_HANDLE);
}

void TComPort::FailOpen(OpenProblem problem, int code, const char* step) {
    // A failed open must not disturb whoever else holds the port; the line gets its settings
    // back only when we had taken it.
    if (fd_ >= 0) {
        if (saved_) {
            SetCommState(HandleOf(fd_), &saved_->line);
            SetCommTimeouts(HandleOf(fd_), &saved_->timeouts);
        }
        ::_close(fd_);
    }
    fd_ = -1;
    saved_.reset();
    const Message reason = problem == OpenProblem::not_serial
                               ? Message(QT_TRANSLATE_NOOP("Errors", "is not a serial port"))
                               : StepFailure(step, SystemMessage(DWORD(code)));
    throw EComPort(PortUse::open, Label(), reason, code);
}

void TComPort::OpenDevice() {
    const std::string path = DevicePath(port_);
    if (path.empty())
        throw EComPort(QT_TRANSLATE_NOOP("Errors", "Cannot open a port without a name"),
                       ERROR_INVALID_NAME, QT_TRANSLATE_NOOP("Errors", "no port name"));

    // No sharing: the port is this program's alone until it closes.
    const HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) FailOpen(OpenProblem::other, int(GetLastError()));
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        FailOpen(OpenProblem::other, ERROR_TOO_MANY_OPEN_FILES);
    }
    fd_ = fd;

    // A file or any other device that answers to the name has no line settings.
    auto saved = std::make_unique<SavedLine>();
    saved->line.DCBlength = sizeof saved->line;
    if (!GetCommState(handle, &saved->line))
        FailOpen(OpenProblem::not_serial, int(GetLastError()));
    if (!GetCommTimeouts(handle, &saved->timeouts))
        FailOpen(OpenProblem::other, int(GetLastError()),
                 QT_TRANSLATE_NOOP("Errors", "reading the line settings"));
    saved_ = std::move(saved);

    if (!SetupComm(handle, kQueueBytes, kQueueBytes))
        FailOpen(OpenProblem::other, int(GetLastError()),
                 QT_TRANSLATE_NOOP("Errors", "setting the queues"));
    DCB line = saved_->line;
    SetFixedLine(line);
    if (!SetCommState(handle, &line))
        FailOpen(OpenProblem::other, int(GetLastError()),
                 QT_TRANSLATE_NOOP("Errors", "setting the line"));
    // A driver may report success for settings it did not take.
    DCB taken{};
    taken.DCBlength = sizeof taken;
    if (!GetCommState(handle, &taken))
        FailOpen(OpenProblem::other, int(GetLastError()),
                 QT_TRANSLATE_NOOP("Errors", "setting the line"));
    if (!LineTaken(line, taken))
        FailOpen(OpenProblem::other, ERROR_INVALID_PARAMETER,
                 QT_TRANSLATE_NOOP("Errors", "setting the line"));
    write_timeout_ms_ = 0;
    COMMTIMEOUTS timeouts = ReadAtOnce(0);
    if (!SetCommTimeouts(handle, &timeouts))
        FailOpen(OpenProblem::other, int(GetLastError()),
                 QT_TRANSLATE_NOOP("Errors", "setting the time-outs"));
    for (const DWORD off : {CLRDTR, CLRRTS})
        if (!EscapeCommFunction(handle, off) && !ModemLineRefused(GetLastError()))
            FailOpen(OpenProblem::other, int(GetLastError()),
                     QT_TRANSLATE_NOOP("Errors", "dropping DTR and RTS"));
    PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    // The wait for the rest of a reply sleeps 1 ms at a time until its deadline; at Windows'
    // default timer resolution (15.6 ms) each such sleep would last a whole period, past the
    // deadline. The finer resolution is asked for while the line is open, and given back in
    // Release.
    timeBeginPeriod(1);
    // A COM port's name stays its own: what opens under it later is the same line.
    comes_back_ = true;
}

void TComPort::FailRead(int code) {
    throw EComPort(PortUse::read, Label(), verbatim(SystemMessage(DWORD(code))), code);
}

void TComPort::FailWrite(int code, const Message& reason) {
    throw EComPort(PortUse::write, Label(),
                   reason.empty() ? verbatim(SystemMessage(DWORD(code))) : reason, code);
}

int TComPort::ReadSome(void* buffer, std::size_t count) {
    if (!EnsureDevice()) FailRead(ERROR_DEVICE_NOT_CONNECTED);
    DWORD got = 0;
    // With these time-outs a read fails only when the port itself does (an adapter pulled
    // out, a driver gone): the handle will not work again, and the name is opened anew.
    if (!ReadFile(HandleOf(fd_), buffer, DWORD(std::min<std::size_t>(count, INT_MAX)), &got,
                  nullptr)) {
        const int code = int(GetLastError());
        Lose();
        FailRead(code);
    }
    return int(got);
}

int TComPort::ReadQuietly(void* buffer, std::size_t count) {
    DWORD n = 0;
    return ReadFile(HandleOf(fd_), buffer, DWORD(count), &n, nullptr) ? int(n) : 0;
}

void TComPort::ClearInput() {
    if (fd_ >= 0) PurgeComm(HandleOf(fd_), PURGE_RXABORT | PURGE_RXCLEAR);
}

int TComPort::WriteStr(const std::string& text) {
    if (!Connected()) throw NotOpen(PortUse::write);
    if (!EnsureDevice()) FailWrite(ERROR_DEVICE_NOT_CONNECTED);
    const HANDLE handle = HandleOf(fd_);
    const auto start = Clock::now();
    // The driver keeps the deadline: a write returns when the bytes are handed on or the
    // frame's time on the line plus the margin has passed.
    const auto budget = std::chrono::ceil<std::chrono::milliseconds>(WriteBudget(text.size()));
    if (const DWORD ms = DWORD(budget.count()); ms != write_timeout_ms_) {
        COMMTIMEOUTS timeouts = ReadAtOnce(ms);
        if (!SetCommTimeouts(handle, &timeouts)) {
            const int code = int(GetLastError());
            Lose();
            FailWrite(code);
        }
        write_timeout_ms_ = ms;
    }
    DWORD done = 0;
    if (!WriteFile(handle, text.data(), DWORD(text.size()), &done, nullptr)) {
        const int code = int(GetLastError());
        Lose();
        FailWrite(code);
    }
    if (done < text.size()) {
        // A frame cut short must not reach the generator later as garbage: what the line did
        // not take is dropped, and the write has failed.
        PurgeComm(handle, PURGE_TXABORT | PURGE_TXCLEAR);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        FailWrite(ERROR_TIMEOUT, SlowLine(done, text.size(), took.count()));
    }
    return int(done);
}

void TComPort::Release() {
    // Purge first: a driver's close could otherwise wait for pending output to drain. The line
    // gets its own settings back before it is free for others. On a port whose device has gone
    // these calls fail at once, and the handle is closed all the same.
    const HANDLE handle = HandleOf(fd_);
    PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    if (saved_) {
        SetCommState(handle, &saved_->line);
        SetCommTimeouts(handle, &saved_->timeouts);
        // Only an open that completed kept its saved line, and asked for the resolution.
        timeEndPeriod(1);
    }
    saved_.reset();
    ::_close(fd_);
    fd_ = -1;
}
