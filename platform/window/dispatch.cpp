/*
 * Runs a handler inside a catch for everything and passes what it throws to the application found
 * for the sender.
 */
#include "platform/window/dispatch.h"

#include <exception>

#include "platform/core/exception.h"
#include "platform/window/application.h"

namespace {

void Failed(TObject* sender, const std::exception& error) {
    // Where no application is found, the failure is dropped without a message.
    if (TApplication* application = ApplicationOf(sender)) application->HandleException(error);
}

}  // namespace

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        Failed(sender, error);
    } catch (...) {
        // Whatever was thrown, it must not travel on through Qt's frames.
        Failed(sender, Exception(Message(kUnknownErrorMessage)));
    }
}
