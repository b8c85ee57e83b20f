// A piece of work spread over several frames (an asynchronous scene load).
// Routines can `co_await` it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The work could not be done: a scene that is not in the build table, or
    // whose file does not load. isDone is true as well, so a caller waiting
    // for the operation never waits for good.
    bool failed() const { return failed_; }
    // While false, a scene load stops at progress 0.9 and does not activate.
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

protected:
    void SetProgress(float p) { progress_ = p; }
    void Complete();
    void Fail() {
        failed_ = true;
        Complete();
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) { return AsyncAwaiter{std::move(op)}; }

}  // namespace platform
