// The routine scheduler: every started routine is parked on one wait kind and
// resumed by the frame phase that serves that kind.
#include <exception>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace platform {

using detail::State;

namespace {

// Sets done before the frame is destroyed, because destructors of the frame's locals may call
// StopRoutine on this routine, which then returns at once. Dropping child does not stop the child:
// the scheduler's list still holds it.
void Finish(RoutineState& s) {
    s.done = true;
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.operation.reset();
    s.child.reset();
    if (s.handle) {
        Routine::Handle h = s.handle;
        // Cleared before destroy() so that nothing reached from there can destroy the same frame
        // twice.
        s.handle = {};
        h.destroy();
    }
}

void Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    // Reset before resume(), not after it: the awaiter the routine stops at next writes its new
    // wait kind during the call.
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle && (s.handle.done() || s.stopRequested)) Finish(s);
}

bool Ready(const RoutineState& s, WaitKind phase) {
    const int frame = Time::frameCount;
    switch (s.wait) {
        case WaitKind::FixedUpdate: return phase == WaitKind::FixedUpdate;
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        default: break;
    }
    // The wait kinds below are all served by the NextFrame phase.
    if (phase != WaitKind::NextFrame) return false;
    switch (s.wait) {
        case WaitKind::NextFrame: return frame > s.frameOfWait;
        // Parked in frame 10 at time 2.0 for 0.5 seconds, a routine has until = 2.5 and resumes in
        // the first pass from frame 11 on whose time has reached 2.5. A wait of 0 seconds still
        // lasts into the next frame.
        case WaitKind::Seconds: return frame > s.frameOfWait && State().time >= s.until;
        case WaitKind::Realtime: return State().unscaledTime >= s.until;
        case WaitKind::Until: return s.predicate && s.predicate();
        case WaitKind::Async: return !s.operation || s.operation->isDone();
        // A child started by co_await stands behind its parent in the list, so the parent notices
        // its end one NextFrame pass later.
        case WaitKind::Routine: return !s.child || s.child->done;
        default: return false;
    }
}

}  // namespace

namespace detail {

void ResumeRoutines(WaitKind phase) {
    auto& list = State().routines;
    // The count is taken up front so that routines started during this pass are left for a later
    // one. The size is tested as well because ClearRoutines may empty the list meanwhile.
    const size_t n = list.size();
    bool anyDone = false;
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // A copy, since a routine that starts another may make the list reallocate.
        std::shared_ptr<RoutineState> s = list[i];
        if (s->done) {
            anyDone = true;
            continue;
        }
        if (s->running || !Ready(*s, phase)) continue;
        Resume(s);
        anyDone |= s->done;
    }
    // Routines that end in other phases stay listed, skipped through done, until the next
    // NextFrame pass.
    if (anyDone && phase == WaitKind::NextFrame)
        std::erase_if(list, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

void ClearRoutines() {
    // Moved out first, so that a frame whose destruction starts or stops routines does not disturb
    // the loop below.
    auto list = std::move(State().routines);
    State().routines.clear();
    for (auto& s : list)
        if (!s->running) Finish(*s);
}

}  // namespace detail

// Keeps the finished frame in place so that Resume can ask done() and Finish can destroy it.
std::suspend_always Routine::promise_type::final_suspend() noexcept { return {}; }

// Rethrows to get at the exception and logs it. The coroutine then reaches its final suspend, so a
// routine waiting for it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception in routine");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// Runs the child up to its first wait under the parent's owner, so that StopRoutines reaches both.
bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* parent = h.promise().state;
    started = Engine::StartRoutine(parent ? parent->owner : nullptr, std::move(inner)).state();
    if (!started || started->done) return false;  // finished at once: carry on without suspending
    parent->wait = WaitKind::Routine;
    parent->child = started;
    parent->frameOfWait = Time::frameCount;
    return true;
}

bool Coroutine::isRunning() const { return state_ && !state_->done; }
Coroutine::Awaiter Coroutine::operator co_await() const { return Awaiter{state_}; }
bool Coroutine::Awaiter::await_ready() const noexcept { return !target || target->done; }
void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Routine;
    s->child = target;
    s->frameOfWait = Time::frameCount;
}

void Engine::Park(Routine::Handle h, WaitKind kind, double until) {
    RoutineState* s = h.promise().state;
    s->wait = kind;
    s->until = until;
    s->frameOfWait = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Engine::Park(h, WaitKind::NextFrame, 0); }
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Engine::Park(h, WaitKind::Seconds, State().time + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Engine::Park(h, WaitKind::Realtime, State().unscaledTime + seconds);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept { Engine::Park(h, WaitKind::EndOfFrame, 0); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    Engine::Park(h, WaitKind::FixedUpdate, 0);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    Engine::Park(h, WaitKind::Until, 0);
    h.promise().state->predicate = std::move(predicate);
}
void WaitWhile::await_suspend(Routine::Handle h) {
    Engine::Park(h, WaitKind::Until, 0);
    // Shares the Until kind by turning the condition round.
    h.promise().state->predicate = [p = std::move(predicate)] { return !p(); };
}
void AsyncAwaiter::await_suspend(Routine::Handle h) {
    Engine::Park(h, WaitKind::Async, 0);
    h.promise().state->operation = op;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    progress_ = 1.0f;
    done_ = true;
    // Moved out with done_ already set: a callback that registers another one has it called at
    // once instead of growing the list being walked.
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& fn : fns) fn(*this);
}

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner->gameObject()->name +
                        "' is inactive!");
        return Coroutine();
    }
    Routine::Handle h = routine.Release();
    if (!h) return Coroutine();
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    // Needed before the first Resume, as the awaiters find their routine through the promise.
    h.promise().state = s.get();
    State().routines.push_back(s);
    Resume(s);
    return Coroutine(s);
}

// A running frame must not be destroyed, so a routine that stops itself is only marked, and Resume
// finishes it at its next suspension.
void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopRequested = true;
    if (!s->running) Finish(*s);
}

void Engine::StopRoutines(Behaviour* owner) {
    // Copy: finishing a routine destroys its frame, which may start or stop others.
    auto list = State().routines;
    for (auto& s : list)
        if (s->owner == owner) StopRoutine(s);
}

}  // namespace platform
