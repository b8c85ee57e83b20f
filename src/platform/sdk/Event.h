// An SDK event: handlers are added with += and all run, in order, when the SDK
// raises it. Raising may happen on an SDK thread while the game adds handlers on
// the main thread, so the list is guarded; handlers run outside the guard and
// may add further handlers (they join from the next raise).
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform::sdk {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator+=(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    // SDK side.
    void Invoke(const Args&... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy)
            if (h) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace platform::sdk
