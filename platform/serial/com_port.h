#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/exception.h"
#include "platform/serial/port_failure.h"

// A failure of the port object: the message for the operator ("Cannot read from /dev/ttyUSB0:
// Input/output error"), the reason alone (the part after the port's name) and the OS error
// number, taken at the point of failure before any clean-up could change it. Both texts are
// messages the window shows in its language (platform/serial/port_failure.h).
class EComPort : public Exception {
  public:
    EComPort(PortUse use, const std::string& port, const ::Message& reason, int code)
        : Exception(PortFailureText(use, port, reason)),
          code_(code),
          reason_(reason.In("Errors")) {}
    // A failure before any port was named.
    EComPort(const ::Message& message, int code, const ::Message& reason)
        : Exception(message.In("Errors")), code_(code), reason_(reason.In("Errors")) {}
    int Code() const { return code_; }
    const ::Message& Reason() const { return reason_; }

  private:
    int code_;
    ::Message reason_;
};

// How long a frame of this many bytes takes on the line: 10 bits a byte (start bit, 8 data
// bits, stop bit) at 19200 baud, rounded up to the microsecond.
std::chrono::microseconds LineTime(std::size_t bytes);

struct SavedLine;
enum class OpenProblem;

// The serial port to the generator: a terminal device opened for this program alone, with the
// fixed line of 19200 baud, 8N1, no flow control, raw, DTR and RTS off; the line's own settings
// are given back when the port closes. Reads never wait; a write has the frame's time on the
// line plus a short margin to hand its bytes on. A device that goes away while open
// (unplugged, hung up) is released and opened again under the same name once it is back.
class TComPort : public TComponent {
  public:
    // What a write may take beyond the frame's time on the line: room for the scheduler of a
    // loaded machine to run the panel once the line takes bytes again.
    static constexpr int kWriteMarginMs = 50;

    TComPort();
    ~TComPort() override;

    const std::string& Port() const { return port_; }
    // A name equal byte for byte changes nothing. Another name is stored, and an open port is
    // closed and opened under it; if that open fails the error propagates and the port is closed.
    void SetPort(const std::string& name);

    // Opens the device named by Port(); nothing happens when already open. Any failure leaves
    // the port closed and throws EComPort whose reason says why in the operator's words: no
    // such device, not a serial device, this program's own terminal, permission denied (with
    // the group to join), in use (by which program, where the system tells).
    void Open();
    // True from a successful Open until Close, including while a device that went away is
    // being opened again.
    bool Connected() const { return open_; }

    // Copies at most count bytes that already wait, oldest first, and returns how many; 0 when
    // nothing waits. Never waits, never writes past the bytes copied. A closed port throws
    // EComPort.
    //
    // Every failure throws EComPort; telling a lasting fault once is the caller's (the poll
    // cycle's) business. A device that has gone is released at once; later reads and writes
    // open the same name again, with every check and setting of Open, at most once per reopen
    // interval and without waiting, and fail until it opens. A pseudo-terminal named by its own
    // path is not opened again: the next one to get its number is another program's.
    int Read(void* buffer, int count);
    // Takes everything that waits, without waiting for more, and returns it: empty when
    // nothing waits. At most 64 KiB a call, so a line that never falls silent cannot hold the
    // caller. Fails as Read does; bytes taken before a failure are returned, and the failure is
    // met again by the next call.
    std::string ReadAll();
    // Discards whatever waits to be read. Nothing when the port is closed or its device gone.
    void ClearInput();
    void SetReopenInterval(int ms);

    // Writes the bytes of text within the frame's time on the line plus the write margin and
    // returns how many were handed on: all of them. Bytes that the line did not take by then
    // are discarded, with what still waited to be sent, and the write fails. A closed port, a
    // device error, a device that has gone or the time running out throws EComPort.
    int WriteStr(const std::string& text);
    void SetWriteMargin(int ms);
    // The whole time a write of this many bytes may take.
    std::chrono::microseconds WriteBudget(std::size_t bytes) const;

    // Discards pending input and output, gives the line back the settings it had before Open
    // and releases the device; nothing when closed. A port whose device has gone stops trying
    // to open it again.
    void Close();

  private:
    void OpenDevice();
    // Lets go of a device half opened and throws the failure, described once the descriptor
    // is closed, so that looking for who holds the device does not find this one.
    [[noreturn]] void FailOpen(OpenProblem problem, int code, const char* step = "");
    void Release();
    void Lose();
    bool Reopen();
    // The port's name as the operator typed it, with the device it stands for where that differs.
    std::string Label() const;
    EComPort NotOpen(PortUse use) const;
    [[noreturn]] void FailRead(int code);
    [[noreturn]] void FailWrite(int code, const Message& reason = {});
    // Whether a descriptor is there, opening a device that has gone again when it is time to.
    bool EnsureDevice();
    // One read of what waits: the count read, 0 when nothing waits; a failure is thrown.
    int ReadSome(void* buffer, std::size_t count);
    // One more read of what waits, failing silently: 0 when nothing waits or the read failed.
    int ReadQuietly(void* buffer, std::size_t count);

    std::string port_ = "COM1";
    bool open_ = false;
    // The device's descriptor: the C library's over the port's handle on Windows; -1 while open
    // means the device has gone.
    int fd_ = -1;
    bool exclusive_ = false;            // Linux: TIOCEXCL is ours to clear on close
    unsigned long write_timeout_ms_ = 0;  // Windows: the write time-out the driver has now
    bool comes_back_ = false;           // the name may stand for the device again once it has gone
    std::unique_ptr<SavedLine> saved_;  // the line as Open found it; null when nothing to restore
    std::chrono::steady_clock::time_point last_open_attempt_;
    std::chrono::milliseconds reopen_interval_{500};
    std::chrono::milliseconds write_margin_{kWriteMarginMs};
};
