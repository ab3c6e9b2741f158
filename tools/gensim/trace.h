#pragma once
// The trace on standard error: every frame received and sent, and what the simulator did,
// each line stamped with milliseconds since start.

#include <chrono>
#include <string>
#include <string_view>

namespace gensim {

// Bytes in a readable form: printable ASCII as it is, CR as \r, backslash as \\, others as \xNN.
std::string printable(std::string_view bytes);

class Trace {
  public:
    explicit Trace(bool enabled) : enabled_(enabled) {}
    void received(std::string_view frame, std::string_view what) const;
    void sent(std::string_view bytes) const;
    void note(std::string_view text) const;

  private:
    void line(std::string_view tag, std::string_view text) const;
    bool enabled_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace gensim
