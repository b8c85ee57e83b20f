// State of the frame loop shared by the engine's own sources. Not for game code.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace platform::detail {

// Behaviours of one per-frame call. Removal leaves a hole so that a running
// loop over the list stays valid; holes are squeezed out at the end of a frame.
struct PhaseList {
    std::vector<Behaviour*> items;
    size_t holes = 0;
    int slot = 0;  // which listIndex_ entry of a behaviour this list uses
};

struct TimedCall {
    double due = 0;
    uint64_t seq = 0;
    Behaviour* owner = nullptr;
    uint64_t key = 0;
    TimedCallTarget target;
    double rate = -1;
    int frame = 0;
    bool live = false;
};

struct HeapEntry {
    double due;
    uint64_t seq;
    uint32_t slot;
};

struct EngineState {
    PhaseList update{{}, 0, 0}, fixed{{}, 0, 1}, late{{}, 0, 2};
    std::vector<Ref<Behaviour>> startQueue;

    std::vector<TimedCall> calls;
    std::vector<uint32_t> freeCalls;
    std::vector<HeapEntry> heap;
    uint64_t callSeq = 0;
    size_t liveCalls = 0;

    std::vector<std::shared_ptr<RoutineState>> routines;

    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    struct Delayed {
        double due;
        Ref<GameObject> obj;
    };
    std::vector<Delayed> delayedDestroys;

    std::array<std::vector<std::function<void()>>, static_cast<size_t>(Hook::Count)> hooks;
    std::vector<std::function<void()>> resetHooks;

    double time = 0, unscaledTime = 0, fixedTime = 0;
};

EngineState& State();

void RunTimedCalls();
void ClearTimedCalls();
void CancelCallsOf(Behaviour* b);
void ResumeRoutines(WaitKind kind);
void ClearRoutines();

}  // namespace platform::detail
