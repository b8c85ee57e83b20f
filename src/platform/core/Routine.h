// Routines: step-wise behaviour written as C++20 coroutines.
//
//   Routine Blink() {
//       while (true) { light->SetActive(!light->activeSelf()); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes in the frame
// phase its awaitable names (see Engine.h). It stops when its behaviour's
// object is deactivated or destroyed, not when the behaviour is only disabled.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace platform {

class Behaviour;
class AsyncOperation;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await Other()` inside a routine starts Other on the same behaviour
    // and waits for it to finish.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle handle_;
};

// Handle to a started routine: stop it, test it, or `co_await` it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool isRunning() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<RoutineState> state_;
};

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, Async, Routine };

struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int frameOfWait = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> child;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct Coroutine::Awaiter {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct Routine::Awaiter {
    Routine inner;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace platform
