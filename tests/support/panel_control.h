#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "ui/main.h"

// A control of the panel's window by its name, as the operator finds it by where it stands:
// the window keeps its controls to itself. A name that is not there, or a control of another
// kind, ends the test with the name.
template <class T>
T* Control(const TComponent& form, std::string_view name) {
    if (T* control = form.Find<T>(name)) return control;
    throw std::logic_error("the window has no " + std::string(typeid(T).name()) + " named " +
                           std::string(name));
}

// The same on the panel's window.
template <class T>
T* Control(std::string_view name) {
    return Control<T>(*MainForm, name);
}

// Runs before on every tick of the panel's window, ahead of the window's own handler. The
// application keeps its forms to its end, timers and all: when the hook goes, with the test
// that made it, the window's handler is put back and its line closed, so that the form goes on
// as a plain panel ticking into nothing of that test.
class TickHook {
  public:
    explicit TickHook(std::function<void()> before)
        : timer_(Control<TTimer>("Timer1")), port_(Control<TComPort>("CP")), tick_(timer_->OnTimer) {
        timer_->OnTimer = [this, before = std::move(before)](TObject* sender) {
            before();
            tick_(sender);
        };
    }
    ~TickHook() {
        timer_->OnTimer = std::move(tick_);
        port_->Close();
    }
    TickHook(const TickHook&) = delete;
    TickHook& operator=(const TickHook&) = delete;

  private:
    TTimer* timer_;
    TComPort* port_;
    TNotifyEvent tick_;
};
