#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// A byte relay between the panel and the simulator, in a process of its own so that its
// work is not counted as the panel's. It is the far side of the panel's pseudo-terminal:
// each chunk it reads there is a frame reaching the line, stamped on the monotonic clock the
// moment it arrives, and handed to the simulator after its time on a 19200-baud line, as a
// real line would (a pseudo-terminal has none). The simulator's bytes are stamped as they are
// handed to the panel.

struct LineChunk {
    std::int64_t ns;  // monotonic time of arrival at the relay
    bool from_panel;  // panel to simulator, or simulator to panel
    std::string bytes;
};

class LineRelay {
  public:
    // Opens a pseudo-terminal for the panel and the simulator's line, and forks the relay.
    // Call before any thread exists (before the Qt application is made).
    LineRelay(const std::string& simulator_line, const std::string& log_path);
    ~LineRelay();
    LineRelay(const LineRelay&) = delete;
    LineRelay& operator=(const LineRelay&) = delete;

    // The path the panel opens.
    const std::string& panel_line() const { return panel_line_; }
    // Ends the relay and returns every chunk it passed on, oldest first.
    std::vector<LineChunk> Finish();

  private:
    pid_t pid_ = -1;
    int control_ = -1;
    std::string panel_line_;
    std::string log_path_;
};
