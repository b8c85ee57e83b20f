// When the simulated SDKs call back. Real SDKs answer later, often from their
// own threads; the simulators post their answers here instead of calling back
// at once.
//
// By default a posted callback waits in a list that Tick advances by the frame
// time, so headless runs are repeatable frame for frame: a callback with delay d
// runs in the first Tick that brings the clock to d or beyond, never in the call
// that posted it, and a callback posted during a Tick runs in a later one.
// Posted to the worker instead, a callback runs on one real background thread,
// as an SDK thread would call, once the same clock reaches its due time: at
// once when it is due already, else in the Tick that makes it due, which
// waits for it (and for what it posts for that moment). So a run with the
// worker is as repeatable as one without, whatever the wall clock does.
#pragma once

#include <cstddef>
#include <functional>

namespace platform::sdk {

// Which simulator posted a callback, so that one simulator's Reset drops only its own.
enum class SdkChannel { Ads, Consent, Analytics, Review, Count };

class SdkScheduler {
public:
    SdkScheduler() = delete;

    static void Post(SdkChannel channel, float delaySeconds, std::function<void()> fn,
                     bool onWorkerThread = false);
    // Advances the simulated clock by `dt` seconds and runs what has come due,
    // in order of due time, then of posting. Call once per frame with unscaled
    // time: ads keep loading while the game is paused.
    static void Tick(float dt);
    // The simulated clock (seconds of Tick).
    static double Now();
    // Callbacks still waiting, in the list and on the worker.
    static size_t PendingCount();
    // True on the worker thread, while it runs a callback.
    static bool OnWorkerThread();

    // Drops the channel's waiting callbacks, in the list and on the worker.
    static void Cancel(SdkChannel channel);
    // Waits for the worker's running callback to end, drops its queue and joins
    // it; the next worker post starts a new thread. Not from a worker callback.
    static void StopWorker();
    // Everything dropped, worker stopped, clock at 0.
    static void Reset();
};

}  // namespace platform::sdk
