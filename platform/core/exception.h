#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/message.h"

// The error that handlers let escape; the event dispatch catches it around one event
// and shows its message in the error box.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    explicit Exception(const char* message) : std::runtime_error(message) {}
    // A message of this program's own: the window shows it in its language (context
    // "Errors"), what() holds it in English.
    explicit Exception(::Message message)
        : std::runtime_error(message.English()), shown_(std::move(message)) {}
    std::string Message() const { return what(); }
    // The message as the window shows it; empty for one made of a plain text.
    const ::Message& Shown() const { return shown_; }

  private:
    ::Message shown_;
};

// A failure that leaves its handler like any other but that the event dispatch does not show:
// the event's work is cut short and the operator, already told, is not told again.
class EAbort : public Exception {
  public:
    using Exception::Exception;
};

// What the window shows of a failure: an Exception's own message, or the text it came with.
inline Message MessageOf(const std::exception& failure) {
    const auto* own = dynamic_cast<const Exception*>(&failure);
    if (own && !own->Shown().empty()) return own->Shown();
    return verbatim(failure.what());
}
