#pragma once

#include <chrono>
#include <string>

#include "platform/core/component.h"
#include "platform/core/exception.h"

// A failure of the port object: the message for the operator and the OS error number,
// taken at the point of failure before any clean-up could change it.
class EComPort : public Exception {
  public:
    EComPort(const std::string& message, int code) : Exception(message), code_(code) {}
    int Code() const { return code_; }

  private:
    int code_;
};

// The serial port to the generator: a terminal device opened for this program alone, with the
// fixed line of 19200 baud, 8N1, no flow control, raw, DTR and RTS off. Reads never wait; a
// write waits for its bytes to be handed on, up to a deadline. A device that goes away while
// open (unplugged, hung up) is released and opened again under the same name once it is back.
class TComPort : public TComponent {
  public:
    TComPort() = default;
    ~TComPort() override;

    const std::string& Port() const { return port_; }
    // A name equal byte for byte changes nothing. Another name is stored, and an open port is
    // closed and opened under it; if that open fails the error propagates and the port is closed.
    void SetPort(const std::string& name);

    // Opens the device named by Port(); nothing happens when already open. Any failure leaves
    // the port closed and throws EComPort.
    void Open();
    // True from a successful Open until Close, including while a device that went away is
    // being opened again.
    bool Connected() const { return open_; }

    // Copies at most count bytes that already wait, oldest first, and returns how many; 0 when
    // nothing waits. Never waits, never writes past the bytes copied. A closed port throws
    // EComPort.
    //
    // A failing device throws EComPort at its first failed read and EAbort, carrying that
    // read's message, at every further one until a read succeeds again, so that a lasting
    // fault is reported once. A device that has gone is released at once; later reads open
    // the same name again, with every check and setting of Open, at most once per reopen
    // interval and without waiting, and fail until it opens. A pseudo-terminal named by its
    // own path is not opened again: the next one to get its number is another program's.
    int Read(void* buffer, int count);
    void SetReopenInterval(int ms);

    // Writes the bytes of text and waits until they are handed on, at most
    // constant + per_byte * size milliseconds; returns how many were handed on. Running out of
    // time is no failure; a device error, a device that has gone or a closed port throws
    // EComPort.
    int WriteStr(const std::string& text);
    void SetWriteTimeouts(int constant_ms, int per_byte_ms);

    // Discards pending input and output and releases the device; nothing when closed. A port
    // whose device has gone stops trying to open it again.
    void Close();

  private:
    void OpenDevice();
    [[noreturn]] void FailOpen(const std::string& what, int code);
    void Release();
    void Lose();
    bool Reopen();
    [[noreturn]] void FailRead(const EComPort& error);

    std::string port_ = "COM1";
    bool open_ = false;
    int fd_ = -1;                // -1 while open means the device has gone
    bool exclusive_ = false;     // TIOCEXCL is ours to clear on close
    bool comes_back_ = false;    // the name may stand for the device again once it has gone
    bool read_failing_ = false;  // a read has failed and none has succeeded since
    std::chrono::steady_clock::time_point last_open_attempt_;
    std::chrono::milliseconds reopen_interval_{500};
    int write_constant_ms_ = 1000;
    int write_per_byte_ms_ = 100;
};
