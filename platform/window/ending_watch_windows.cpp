#include "platform/window/ending_watch.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include "platform/window/application.h"

// Windows ends the process as soon as the windows have answered WM_ENDSESSION, without the
// event loop returning: so the session's end is handled right in that message, the main form
// closed and every component destroyed before the answer. The first top-level window to get
// the message does it; the others find it done.
class EndingWatch::State : public QAbstractNativeEventFilter {
  public:
    explicit State(TApplication& application) : application_(application) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~State() override {
        if (QCoreApplication* qt = QCoreApplication::instance()) qt->removeNativeEventFilter(this);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // wParam FALSE: the session goes on after all.
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE || ended_) return false;
        ended_ = true;
        application_.EndNow();
        *result = 0;
        return true;
    }

  private:
    TApplication& application_;
    bool ended_ = false;
};

EndingWatch::EndingWatch(TApplication& application)
    : state_(std::make_unique<State>(application)) {}

EndingWatch::~EndingWatch() = default;
