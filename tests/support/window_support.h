#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QTimer>

class QWidget;

// Runs the event loop until the predicate holds or the time runs out.
bool WaitFor(const std::function<bool()>& predicate, int timeout_ms = 5000);

// What the platform holds of a shown top-level window (the X server's pixels, or the offscreen
// platform's memory), and a widget drawn afresh, in one format for comparing.
QImage HeldOnScreen(QWidget& window);
QImage DrawnAfresh(QWidget& widget);

// The paint events a widget gets: how many, and the region they covered.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* widget);
    int paints = 0;
    QRegion region;

  protected:
    bool eventFilter(QObject*, QEvent* event) override;
};

// What an error box showed.
struct ErrorBoxSeen {
    std::string title;
    std::string text;
    bool error_icon = false;
    bool only_ok_button = false;
    bool modal = false;
    std::string note;  // beneath the message
};

// What the error box that stands shows now; nothing when none stands.
std::optional<ErrorBoxSeen> StandingErrorBox();

// Watches for error boxes from inside whatever event loop runs (the box's own included),
// records each one and presses its OK button once it has been open for hold_ms. It looks every
// poll_ms.
class ErrorBoxWatcher {
  public:
    explicit ErrorBoxWatcher(int hold_ms = 0, int poll_ms = 2);
    // Closes a box that still stands, so that the next test starts without one.
    ~ErrorBoxWatcher();

    const std::vector<ErrorBoxSeen>& Seen() const { return seen_; }
    int MostOpenAtOnce() const { return most_open_; }
    // Called on every poll while a box is open, before it is closed.
    std::function<void()> while_open;

  private:
    void Poll();

    QTimer poll_;
    int hold_ms_;
    int most_open_ = 0;
    QWidget* current_ = nullptr;
    std::chrono::steady_clock::time_point opened_;
    std::vector<ErrorBoxSeen> seen_;
};
