#pragma once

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
// write waits for its bytes to be handed on, up to a deadline.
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
    bool Connected() const { return fd_ >= 0; }

    // Copies at most count bytes that already wait, oldest first, and returns how many; 0 when
    // nothing waits. Never waits, never writes past the bytes copied. A device that has gone,
    // or a closed port, throws EComPort.
    int Read(void* buffer, int count);

    // Writes the bytes of text and waits until they are handed on, at most
    // constant + per_byte * size milliseconds; returns how many were handed on. Running out of
    // time is no failure; a device error or a closed port throws EComPort.
    int WriteStr(const std::string& text);
    void SetWriteTimeouts(int constant_ms, int per_byte_ms);

    // Discards pending input and output and releases the device; nothing when closed.
    void Close();

  private:
    [[noreturn]] void FailOpen(const std::string& what, int code);

    std::string port_ = "COM1";
    int fd_ = -1;
    bool exclusive_ = false;  // TIOCEXCL is ours to clear on close
    int write_constant_ms_ = 1000;
    int write_per_byte_ms_ = 100;
};
