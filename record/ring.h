#pragma once

#include <cstddef>
#include <vector>

// The latest items up to a fixed number, oldest first; a new item beyond it takes the place of
// the oldest. Storage is taken once, so adding is a store and two counters.
template <class T>
class Ring {
  public:
    explicit Ring(std::size_t capacity) : items_(capacity) {}

    void push(const T& item) {
        items_[(start_ + size_) % items_.size()] = item;
        if (size_ < items_.size())
            ++size_;
        else
            start_ = (start_ + 1) % items_.size();
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return items_.size(); }
    bool empty() const { return size_ == 0; }
    // The i-th item, 0 the oldest.
    const T& operator[](std::size_t i) const { return items_[(start_ + i) % items_.size()]; }
    const T& back() const { return (*this)[size_ - 1]; }

    // Calls f on the items from the i-th on, oldest first, while it returns true.
    template <class F>
    void ForEachFrom(std::size_t i, F f) const {
        const std::size_t n = items_.size();
        for (std::size_t k = i; k < size_; ++k) {
            std::size_t at = start_ + k;
            if (at >= n) at -= n;
            if (!f(items_[at])) return;
        }
    }

  private:
    std::vector<T> items_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};
