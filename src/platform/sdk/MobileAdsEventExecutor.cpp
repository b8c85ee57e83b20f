#include "platform/sdk/MobileAdsEventExecutor.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace platform::sdk {
namespace {

struct ExecutorState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

ExecutorState& State() {
    static ExecutorState s;
    return s;
}

}  // namespace

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(State().mutex);
    State().queue.push_back(std::move(action));
}

size_t MobileAdsEventExecutor::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(State().mutex);
        batch.swap(State().queue);
    }
    for (auto& action : batch) {
        // As in the engine's executor, one failing action is reported and the
        // rest of the frame's queue still runs.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("MobileAdsEventExecutor: action threw: ") + e.what());
        } catch (...) {
            Debug::LogError("MobileAdsEventExecutor: action threw");
        }
    }
    return batch.size();
}

size_t MobileAdsEventExecutor::PendingCount() {
    std::lock_guard lock(State().mutex);
    return State().queue.size();
}

void MobileAdsEventExecutor::Reset() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(State().mutex);
        dropped.swap(State().queue);
    }
    // Destroyed outside the lock: a captured object's destructor may queue again.
}

}  // namespace platform::sdk
