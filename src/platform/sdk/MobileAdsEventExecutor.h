// The ads SDK's main-thread executor. SDK callbacks may arrive on other threads;
// whatever they want done to the game they queue here, and the engine runs the
// queue on the main thread once per frame (Drain, from the main-thread hook).
//
//   MobileAdsEventExecutor::ExecuteInUpdate([] { statusText = "Initialization complete."; });
#pragma once

#include <cstddef>
#include <functional>

namespace platform::sdk {

class MobileAdsEventExecutor {
public:
    MobileAdsEventExecutor() = delete;

    // Any thread.
    static void ExecuteInUpdate(std::function<void()> action);
    // Main thread: runs, in order, what was queued before the call; actions that
    // queue further actions have them run at the next Drain. Returns how many ran.
    static size_t Drain();
    static size_t PendingCount();
    // Drops the queue.
    static void Reset();
};

}  // namespace platform::sdk
