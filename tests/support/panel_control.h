#pragma once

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
