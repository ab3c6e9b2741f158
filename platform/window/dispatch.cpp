#include "platform/window/dispatch.h"

#include <exception>

#include "platform/core/exception.h"
#include "platform/window/application.h"

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        Application->HandleException(error);
    } catch (...) {
        // Whatever was thrown, it must not travel on through Qt's frames.
        Application->HandleException(Exception(kUnknownErrorMessage));
    }
}
