// The last `capacity` items of a record kept in memory for tests and tools to
// read (the log, the simulated SDKs' records): old items fall off the front,
// so a session of any length holds a bounded amount. Not thread-safe; the
// owner locks.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class History {
public:
    explicit History(size_t capacity) : capacity_(capacity) {}

    void push_back(T item) {
        items_.push_back(std::move(item));
        Trim();
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        items_.emplace_back(std::forward<Args>(args)...);
        Trim();
    }
    void clear() {
        // Gives the blocks back without making new ones.
        items_.clear();
        items_.shrink_to_fit();
        dropped_ = 0;
    }
    void SetCapacity(size_t capacity) {
        capacity_ = capacity;
        Trim();
    }

    size_t capacity() const { return capacity_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Items that fell off the front since the last clear.
    size_t dropped() const { return dropped_; }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T> ToVector() const { return {items_.begin(), items_.end()}; }
    // Moves every item out, leaving the history empty.
    std::vector<T> Drain() {
        std::vector<T> out(std::make_move_iterator(items_.begin()),
                           std::make_move_iterator(items_.end()));
        clear();
        return out;
    }

private:
    void Trim() {
        while (items_.size() > capacity_) {
            items_.pop_front();
            ++dropped_;
        }
    }

    std::deque<T> items_;
    size_t capacity_;
    size_t dropped_ = 0;
};

}  // namespace platform
