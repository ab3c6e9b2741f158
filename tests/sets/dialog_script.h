#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// What to do with one modal dialog.
using Answer = std::function<void(QWidget* dialog)>;

// Answers the modal dialogs that open from now on, one answer for each new one, in order, from
// inside the dialog's own event loop. Nothing it waits for can hold a test: when the next dialog
// does not come within the deadline (or an answer left its dialog open), or a dialog stands
// unanswered that long after the last answer, the test fails with what was awaited and what
// stood, and every modal dialog that opens from then on is closed as Cancel does.
class DialogScript {
  public:
    explicit DialogScript(std::vector<Answer> answers,
                          std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // Whether every answer has been given and has returned.
    bool Done() const { return given_ == answers_.size(); }
    // Whether the script gave up on a dialog and failed the test.
    bool Failed() const { return failed_; }

  private:
    void Poll();
    void GiveUp(const std::string& why, QWidget* standing);

    std::vector<Answer> answers_;
    std::size_t next_ = 0;   // the next answer to hand out
    std::size_t given_ = 0;  // the answers that have returned
    std::chrono::milliseconds deadline_;
    std::chrono::steady_clock::time_point since_;
    QPointer<QWidget> last_;
    bool failed_ = false;
    QTimer poll_;
};

// What a dialog is and holds, for a failure's message: its kind, title and text or files.
std::string Describe(QWidget* dialog);

// Picks path in a file dialog as the operator does: the name typed into the dialog's file-name
// box, checked to be what the dialog now holds, then its Save or Open button pressed, which
// must close it. What the dialog offered first goes to offered. A dialog that holds another
// name, or stays open, fails the test with what it held and is cancelled.
Answer ChooseFile(const std::string& path, QString* offered = nullptr);
// Closes a dialog as its Cancel button does.
Answer Cancel();
// Takes every named label of the set comparison, by its name, then presses Apply or Cancel.
Answer Compare(std::map<std::string, std::string>& seen, bool apply);
// Takes a message box's text and presses OK.
Answer Box(std::string& text);
