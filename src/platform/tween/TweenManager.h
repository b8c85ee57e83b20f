// Owner of every tween: a flat, chunked array of tween records advanced once
// per frame in the engine's tween phase. Records never move (chunks), so a
// callback may create tweens while the array is being walked. Game code talks
// to it through Tween / Sequence handles, not directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;

enum class TweenKind : uint8_t {
    Move,           // world position
    LocalMove,      // local position
    MoveAxis,       // one axis of the world position
    LocalMoveAxis,  // one axis of the local position
    Rotate,         // world Euler angles, each axis the short way round
    LocalRotate,    // local Euler angles, each axis the short way round
    Scale,          // local scale
    ShakeScale,     // local scale shaken about its start value
    LookAt,         // world rotation towards a point
    Float,          // any float through a getter and a setter
    Sequence,       // a timeline of other tweens and callbacks
};

// An entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    uint32_t slot = 0;
    uint32_t gen = 0;
    double start = 0;
    double end = 0;
    std::function<void()> callback;  // set for a callback entry
};

// What only some tweens need; allocated on first use and kept with the slot.
struct TweenExtra {
    std::function<void()> onComplete, onStepComplete, onUpdate;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::vector<Vector3> shakePoints;  // offsets from the start value, first and last zero
    std::vector<SequenceItem> items;
    double cursor = -1;    // timeline time last applied; -1 before the first
    int64_t curLoop = -1;  // loop of the timeline last applied
    double lastStart = 0;  // where Join puts the next tween
    void Clear();
};

struct TweenRecord {
    enum Flags : uint16_t {
        kAlive = 1 << 0,
        kPlaying = 1 << 1,
        kStarted = 1 << 2,  // start values captured
        kComplete = 1 << 3,
        kIndependent = 1 << 4,
        kAutoKill = 1 << 5,
        kRelative = 1 << 6,
        kNested = 1 << 7,  // driven by its sequence, not by the frame
        kCallbacks = 1 << 8,
    };
    uint32_t gen = 1;
    uint16_t flags = 0;
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;
    int32_t loops = 1;   // -1: forever
    float duration = 0;  // of one loop; change it through SetDuration
    float delay = 0;
    double invDuration = 0;  // 1 / duration, 0 for none: the frame multiplies, never divides
    double position = 0;     // time played after the delay, over all loops
    double delayElapsed = 0;
    Transform* transform = nullptr;
    std::shared_ptr<LifeToken> life;  // of the transform; the tween dies with it
    const void* target = nullptr;     // what DOTween::Kill(target) matches
    Vector3 from, to, end;            // start, end and exact final values (kind dependent)
    Quaternion qFrom, qTo;
    uint32_t parent = UINT32_MAX;
    uint32_t orderIndex = 0;
    std::unique_ptr<TweenExtra> extra;
};

class TweenManager {
public:
    static TweenManager& Get();

    // A new playing tween of `kind`; returns its slot (generation in the record).
    uint32_t Create(TweenKind kind, float duration);
    TweenRecord& At(uint32_t slot) { return chunks_[slot >> kChunkBits][slot & kChunkMask]; }
    // The live record of a handle, or null.
    TweenRecord* Find(uint32_t slot, uint32_t gen);
    TweenExtra& Extra(TweenRecord& r);

    void Update(float scaledDelta, float unscaledDelta);

    void Kill(uint32_t slot, bool complete);
    void Complete(uint32_t slot);
    void Restart(uint32_t slot, bool includeDelay, bool play);
    void SetPlaying(uint32_t slot, bool playing);

    // Sequence building; false when the tween cannot join (dead, nested, a cycle).
    bool Insert(uint32_t seq, uint32_t child, double at);
    void InsertCallback(uint32_t seq, double at, std::function<void()> fn);

    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target);
    int ActiveCount() const { return active_; }
    int PlayingCount();
    // Every tween gone at once, no callbacks (engine reset).
    void Clear();

    static double FullDuration(const TweenRecord& r);
    static void SetDuration(TweenRecord& r, double seconds);

private:
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;
    static constexpr uint32_t kHole = UINT32_MAX;

    // Kills and callbacks inside a pass leave slots and functions in place
    // until the outermost operation ends.
    struct Busy {
        TweenManager& m;
        explicit Busy(TweenManager& mgr) : m(mgr) { ++m.busy_; }
        ~Busy() {
            if (--m.busy_ == 0) m.Flush();
        }
    };

    void Step(uint32_t slot, TweenRecord& r, double dt);
    void Startup(TweenRecord& r);
    void Render(uint32_t slot, TweenRecord& r, double pos);
    void RenderPlain(TweenRecord& r, int64_t loop, float t);
    void RenderSequence(uint32_t slot, TweenRecord& r, int64_t loop, float t);
    void GotoStart(uint32_t slot, TweenRecord& r);
    void SweepTo(uint32_t seq, double target);
    void ChildGoto(uint32_t slot, uint32_t gen, double local);
    bool Finish(uint32_t slot, TweenRecord& r, bool fireStep, int64_t stepsBefore);
    void Release(uint32_t slot);
    void Flush();
    void Compact();
    static void LoopAt(const TweenRecord& r, double pos, int64_t& loop, float& t);
    static int64_t LoopsDone(const TweenRecord& r, double pos);

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingFree_;
    std::vector<uint32_t> order_;  // top-level tweens in creation order; kHole for gone ones
    size_t holes_ = 0;
    int busy_ = 0;
    bool flushing_ = false;
    int active_ = 0;
};

// The handle of a live slot.
Tween MakeTween(uint32_t slot);

}  // namespace platform
