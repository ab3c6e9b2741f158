/*
 * Looks up and destroys owned components, which are kept in the order they were made; of two with
 * the same name, the older is found.
 */
#include "platform/core/component.h"

TComponent::~TComponent() {
    DestroyComponents();
}

void TComponent::DestroyComponents() {
    while (!owned_.empty()) {
        // Off the list before its destructor runs, so lookups made meanwhile no longer find it.
        auto last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    for (const auto& c : owned_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

std::vector<TComponent*> TComponent::Components() const {
    std::vector<TComponent*> out;
    out.reserve(owned_.size());
    for (const auto& c : owned_)
        out.push_back(c.get());
    return out;
}
