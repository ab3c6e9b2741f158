#pragma once

#include <memory>

class TApplication;

// While the event loop runs, the system's request that the program end closes the main form
// as Exit does, so that every component is destroyed on the way out and the serial port is
// closed as it should be. On Linux the request is a signal (ending_watch_posix.cpp); on
// Windows the end of the session, log off or shut down (ending_watch_windows.cpp).
class EndingWatch {
  public:
    explicit EndingWatch(TApplication& application);
    ~EndingWatch();
    EndingWatch(const EndingWatch&) = delete;
    EndingWatch& operator=(const EndingWatch&) = delete;

  private:
    class State;
    std::unique_ptr<State> state_;
};
