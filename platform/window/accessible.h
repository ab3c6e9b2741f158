#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// A widget of our own drawing as a screen reader sees it: a role, and the name and
// description the widget is given (the description falls back to its tip).
template <QAccessible::Role R>
class RoleAccessible : public QAccessibleWidget {
  public:
    explicit RoleAccessible(QWidget* widget) : QAccessibleWidget(widget, R) {}
};

// Gives every widget of type W the accessible interface I, made from it. Qt asks the factory
// once for each object a screen reader looks at; a widget of another type is left to Qt.
template <class W, class I>
void ProvideAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = dynamic_cast<W*>(object);
            return widget ? new I(widget) : nullptr;
        });
        return true;
    }();
    (void)installed;
}
