// Invoke, InvokeRepeating and CancelInvoke: a min-heap of due times over a
// slot array, so that scheduling and firing are O(log n) without allocation
// once the arrays have grown.
#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace platform {
namespace detail {
namespace {

// The standard heap functions put the greatest element in front, so ordering by "later" brings the
// earliest due time there. Equal times go by seq: with 5 and 7 both due at 2.0, 5 runs first.
bool Later(const HeapEntry& a, const HeapEntry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

// The heap entry stays behind and is dropped by RunTimedCalls once it reaches the front. The live
// test keeps a slot from entering the free list twice.
void Release(EngineState& s, uint32_t slot) {
    TimedCall& c = s.calls[slot];
    if (!c.live) return;
    c.live = false;
    c.owner = nullptr;
    s.freeCalls.push_back(slot);
    --s.liveCalls;
}

// Slot and heap entry get the same fresh seq. If the slot is later reused, its seq differs and the
// old entry is known to be stale.
void Push(EngineState& s, uint32_t slot) {
    TimedCall& c = s.calls[slot];
    c.seq = ++s.callSeq;
    s.heap.push_back({c.due, c.seq, slot});
    std::push_heap(s.heap.begin(), s.heap.end(), Later);
}

}  // namespace

void RunTimedCalls() {
    EngineState& s = State();
    if (Time::timeScale <= 0.0f) return;
    const int frame = Time::frameCount;
    while (!s.heap.empty()) {
        const HeapEntry top = s.heap.front();
        TimedCall& head = s.calls[top.slot];
        if (!head.live || head.seq != top.seq) {  // cancelled or rescheduled
            std::pop_heap(s.heap.begin(), s.heap.end(), Later);
            s.heap.pop_back();
            continue;
        }
        // A call scheduled or already repeated in this frame waits for a later one, so an Invoke
        // with zero delay that reschedules itself cannot keep this loop running.
        if (top.due > s.time || head.frame >= frame) break;
        std::pop_heap(s.heap.begin(), s.heap.end(), Later);
        s.heap.pop_back();
        // Copied out because the call may add slots or reuse this one, after which head can no
        // longer be relied on.
        Behaviour* owner = head.owner;
        const TimedCallTarget target = head.target;
        // A negative rate marks a single call. A repeat counts from its previous due time, not
        // from now, so it does not drift; the 1e-6 minimum keeps a zero rate moving forward.
        if (head.rate >= 0.0) {
            // Repeating: schedule the next one before calling, so the call may cancel it.
            head.due += std::max(head.rate, 1e-6);
            head.frame = frame;
            Push(s, top.slot);
        } else {
            // Freed before the call, so inside it IsInvoking no longer counts this one and the
            // method may schedule itself again.
            Release(s, top.slot);
        }
        target.trampoline(owner, target);
    }
}

void ClearTimedCalls() {
    EngineState& s = State();
    s.calls.clear();
    s.freeCalls.clear();
    s.heap.clear();
    s.liveCalls = 0;
}

// Scans every slot, so the early return spares behaviours the scan when nothing is scheduled.
void CancelCallsOf(Behaviour* b) {
    EngineState& s = State();
    if (s.liveCalls == 0) return;
    for (uint32_t i = 0; i < s.calls.size(); ++i)
        if (s.calls[i].live && s.calls[i].owner == b) Release(s, i);
}

}  // namespace detail

using detail::State;

void Behaviour::ScheduleCall(uint64_t key, const TimedCallTarget& target, float delay, float rate) {
    auto& s = State();
    uint32_t slot;
    if (!s.freeCalls.empty()) {
        slot = s.freeCalls.back();
        s.freeCalls.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.calls.size());
        s.calls.emplace_back();
    }
    detail::TimedCall& c = s.calls[slot];
    c.live = true;
    c.owner = this;
    c.key = key;
    c.target = target;
    // A negative delay counts as zero.
    c.due = s.time + std::max(0.0f, delay);
    c.rate = rate;
    c.frame = Time::frameCount;
    ++s.liveCalls;
    detail::Push(s, slot);
}

void Behaviour::ScheduleNamed(const std::string& method, float delay, float rate) {
    // Uses the dynamic type, so methods of the derived class are found. An unknown name is logged
    // and schedules nothing.
    const TypeInfo* type = TypeRegistry::Find(typeid(*this));
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Debug::LogError("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." + method +
                        " couldn't be called.");
        return;
    }
    TimedCallTarget t;
    t.method = m;
    t.trampoline = [](Behaviour* self, const TimedCallTarget& tt) { tt.method->invoke(self, MethodArg{}); };
    ScheduleCall(MethodKey(method), t, delay, rate);
}

uint64_t Behaviour::MethodKey(const std::string& method) {
    // Clears the top bit, so a key made from a name is always below 2^63.
    return HashKey(method.data(), method.size()) & ~(1ull << 63);
}

void Behaviour::Invoke(const std::string& method, float delay) { ScheduleNamed(method, delay, -1.0f); }
void Behaviour::InvokeRepeating(const std::string& method, float first, float rate) {
    ScheduleNamed(method, first, rate);
}
bool Behaviour::IsInvoking(const std::string& method) const { return IsInvokingKey(MethodKey(method)); }
void Behaviour::CancelInvoke(const std::string& method) { CancelInvokeKey(MethodKey(method)); }

bool Behaviour::IsInvokingKey(uint64_t key) const {
    for (const auto& c : State().calls)
        if (c.live && c.owner == this && c.key == key) return true;
    return false;
}

// Cancels every matching call, not just the first. It also stops a repeat from within its own
// call, as the next run is already scheduled by then.
void Behaviour::CancelInvokeKey(uint64_t key) {
    auto& s = State();
    for (uint32_t i = 0; i < s.calls.size(); ++i)
        if (s.calls[i].live && s.calls[i].owner == this && s.calls[i].key == key) detail::Release(s, i);
}

void Behaviour::CancelInvoke() { detail::CancelCallsOf(this); }

bool Behaviour::IsInvoking() const {
    for (const auto& c : State().calls)
        if (c.live && c.owner == this) return true;
    return false;
}

}  // namespace platform
