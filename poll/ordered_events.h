#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Tells listeners of one kind their events in one order. A listener is told in the order it
// was added; an event told while another is being told waits until that one has reached every
// listener, so that all of them hear the same order. The listeners are not owned.
template <class Listener>
class OrderedEvents {
  public:
    void Add(Listener* listener) { listeners_.push_back(listener); }
    void Remove(Listener* listener) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                         listeners_.end());
    }

    template <class... Params, class... Args>
    void Tell(void (Listener::*event)(Params...), Args&&... args) {
        later_.emplace_back([this, event, kept = std::tuple<Kept<Args>...>(args...)] {
            std::apply(
                [this, event](const auto&... a) {
                    // A copy: a listener may add or remove listeners while it is being told.
                    const std::vector<Listener*> listeners = listeners_;
                    for (Listener* listener : listeners)
                        (listener->*event)(a...);
                },
                kept);
        });
        if (telling_) return;
        telling_ = true;
        try {
            while (!later_.empty()) {
                const std::function<void()> next = std::move(later_.front());
                later_.pop_front();
                next();
            }
        } catch (...) {
            // What was still to be told belongs to the event that failed.
            later_.clear();
            telling_ = false;
            throw;
        }
        telling_ = false;
    }

  private:
    // A text handed on as a view is kept as a copy while its event waits to be told.
    template <class T>
    using Kept = std::conditional_t<std::is_same_v<std::decay_t<T>, std::string_view>,
                                    std::string, std::decay_t<T>>;

    std::vector<Listener*> listeners_;
    bool telling_ = false;
    std::deque<std::function<void()>> later_;
};
