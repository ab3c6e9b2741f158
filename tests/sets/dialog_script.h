#pragma once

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
// inside the dialog's own event loop.
class DialogScript {
  public:
    explicit DialogScript(std::vector<Answer> answers);
    // Whether every answer has been given.
    bool Done() const { return answers_.empty(); }

  private:
    void Poll();

    std::vector<Answer> answers_;
    QPointer<QWidget> last_;
    QTimer poll_;
};

// Picks path in a file dialog; what the dialog offered first goes to offered.
Answer ChooseFile(const std::string& path, QString* offered = nullptr);
// Closes a dialog as its Cancel button does.
Answer Cancel();
// Takes every named label of the set comparison, by its name, then presses Apply or Cancel.
Answer Compare(std::map<std::string, std::string>& seen, bool apply);
// Takes a message box's text and presses OK.
Answer Box(std::string& text);
