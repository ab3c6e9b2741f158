#pragma once

#include <stdexcept>
#include <string>

// The error that handlers let escape; the event dispatch catches it around one event
// and shows its message in the error box.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A failure that leaves its handler like any other but that the event dispatch does not show:
// the event's work is cut short and the operator, already told, is not told again.
class EAbort : public Exception {
  public:
    using Exception::Exception;
};
