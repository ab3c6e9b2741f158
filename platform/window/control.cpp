#include "platform/window/control.h"

#include <algorithm>

#include <QWidget>

TControl::~TControl() {
    if (parent_) std::erase(parent_->controls_, this);
    delete widget_.data();
}

void TControl::Attach(QWidget* widget, TWinControl* parent) {
    widget_ = widget;
    parent_ = parent;
    if (parent) {
        widget->setParent(parent->ClientWidget());
        // A control is visible unless hidden, also when made after its window was shown.
        widget->setVisible(true);
        parent->controls_.push_back(this);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return widget_->x();
}
int TControl::Top() const {
    return widget_->y();
}
int TControl::Width() const {
    return widget_->width();
}
int TControl::Height() const {
    return widget_->height();
}

void TControl::SetVisible(bool visible) {
    // The poll cycle hides its label on every tick; a write that changes nothing costs nothing.
    if (visible == visible_) return;
    visible_ = visible;
    widget_->setVisible(visible);
}

void TControl::SetHint(const QString& hint) {
    widget_->setToolTip(hint);
}

void TControl::SetAccessibleName(const QString& name) {
    widget_->setAccessibleName(name);
}

void TControl::SetAccessibleDescription(const QString& description) {
    // A screen reader is told of every change: the run state's is written on every status.
    if (widget_->accessibleDescription() != description)
        widget_->setAccessibleDescription(description);
}

void TWinControl::CollectTabChain(std::vector<QWidget*>& chain) const {
    std::vector<TControl*> ordered;
    for (TControl* c : controls_)
        if (c->TabOrder() >= 0) ordered.push_back(c);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* c : ordered) {
        if (c->TabStop()) chain.push_back(c->Widget());
        if (auto* container = dynamic_cast<TWinControl*>(c)) container->CollectTabChain(chain);
    }
}
