#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <QPointer>
#include <QSize>

#include "platform/core/component.h"
#include "platform/core/exception.h"
#include "platform/core/translatable.h"

class QApplication;
class QMessageBox;
class TForm;

// The title of the error box: the executable's file name without its folder, cut at its
// first full stop, first character unchanged and the rest in lower case.
std::string ApplicationTitle(std::string_view executable_path);

// The error box's text: the message, with a full stop appended when its last character
// sorts after the full stop.
std::string ErrorBoxText(std::string_view message);

// What the error box says of an exception that carries no message: one that is not an
// Exception or a std::exception, such as a thrown number.
inline constexpr const char* kUnknownErrorMessage =
    QT_TRANSLATE_NOOP("Errors", "An unknown error occurred");

// The application object: owns the Qt application and the forms, runs the event loop and
// shows escaped exceptions in the error box.
class TApplication : public TComponent {
  public:
    // The scale asked for (QT_SCALE_FACTOR, or the screen's own) is kept where a window of
    // the client size `fit` and its frame fit the primary screen's free area at it; where they
    // do not, the largest scale at which they do, down to no scaling, is taken in its place
    // before any window is made.
    TApplication(int& argc, char** argv, QSize fit = {});
    ~TApplication() override;

    // Creates a form owned by the application; the first one becomes the main form. The
    // reference is set before the form's OnCreate runs.
    template <class T>
    void CreateForm(T*& reference) {
        reference = Make<T>(T::kFormName);
        Adopt(reference);
    }

    // Shows the main form and dispatches events until the application is told to end.
    // Meanwhile the system's request to end (SIGTERM, SIGINT and SIGHUP on Linux; the end of
    // the session, log off or shut down, on Windows) closes the main form as Exit does, and
    // the program ends as from any close, with exit code 0.
    void Run();
    // Runs once, as the first event after Run has shown the main form; the sender is the
    // main form.
    TNotifyEvent OnStarted;

    // The program's whole course once the application is initialised (by its constructor):
    // create the main form, run. An exception that escapes, of whatever type, is shown in the
    // error box. The exit code is always 0.
    template <class T>
    int Execute(T*& main_form) {
        try {
            CreateForm(main_form);
            Run();
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(Exception(Message(kUnknownErrorMessage)));
        }
        return 0;
    }
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Closes the main form as Exit does and destroys every component at once, for a system
    // that ends the process without letting the event loop return.
    void EndNow();

    TForm* MainForm() const { return main_form_; }
    std::string Title() const;

    // Shows a modal error box for the exception now: a failure of the start or of the event
    // loop, when there is no window left to go on with. While a box is open, further
    // exceptions are dropped.
    void ShowException(const std::exception& error);
    // The same for an exception caught around an event, shown without blocking: the window's
    // controls keep working and its timers keep ticking while the message stands, and the
    // message takes no keyboard focus. One error box stands at a time: a later message takes
    // the place of the one it shows. An EAbort is dropped: it only cut the event short.
    void HandleException(const std::exception& error);
    // Says beneath the message that stands that its trouble is over (a line back), with the
    // information icon; nothing when no message stands. A later failure shows as an error
    // again.
    void NoteErrorOver(const std::string& note);
    bool ErrorBoxOpen() const;

  private:
    void Adopt(TForm* form);

    std::unique_ptr<QApplication> qt_;
    TForm* main_form_ = nullptr;
    bool terminated_ = false;
    bool modal_box_open_ = false;
    QPointer<QMessageBox> error_box_;  // the one that stands without blocking, once made
};

// The application that owns the sender of an event (its form, or the form of its control);
// a form made apart from the application (a test's, a benchmark's) is the running one's.
// nullptr when there is none.
TApplication* ApplicationOf(const TObject* sender);

// The one application object, set while it exists: the program's entry and the application
// itself use it, everything else reaches the application through what it owns.
extern TApplication* Application;
