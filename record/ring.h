#pragma once

#include <cstddef>
#include <vector>

// The latest items up to a fixed number, oldest first; a new item beyond it takes the place of
// the oldest. Storage grows with the items up to that number, so an hour's ring costs nothing
// until the readings come; once full, adding is a store and a counter.
template <class T>
class Ring {
  public:
    explicit Ring(std::size_t capacity) : capacity_(capacity) {}

    void push(const T& item) {
        if (items_.size() < capacity_) {
            items_.push_back(item);
            return;
        }
        items_[start_] = item;
        start_ = start_ + 1 == capacity_ ? 0 : start_ + 1;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The i-th item, 0 the oldest.
    const T& operator[](std::size_t i) const { return items_[(start_ + i) % items_.size()]; }
    const T& back() const { return (*this)[items_.size() - 1]; }

    // Calls f on the items from the i-th on, oldest first, while it returns true.
    template <class F>
    void ForEachFrom(std::size_t i, F f) const {
        const std::size_t n = items_.size();
        for (std::size_t k = i; k < n; ++k) {
            std::size_t at = start_ + k;
            if (at >= n) at -= n;
            if (!f(items_[at])) return;
        }
    }

  private:
    std::size_t capacity_;
    std::vector<T> items_;
    std::size_t start_ = 0;
};
