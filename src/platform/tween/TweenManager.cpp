/*
 * Owns the tween records and moves them forward. Update walks order_, the list of top-level
 * tweens, and Step takes a record through its delay, Startup, Render and Finish; a sequence
 * renders by sweeping a cursor over its entries, which drives the nested tweens through ChildGoto.
 * Callbacks, getters and setters may kill or create tweens, so code that calls them compares the
 * generation afterwards. Released slots wait in pendingFree_, and gaps stay in order_ as kHole,
 * until no operation is running.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// Frames whose deltas add up to a duration finish on that frame despite
// float rounding.
constexpr double kEps = 1e-6;
constexpr uint16_t kAlive = TweenRecord::kAlive;
constexpr uint16_t kPlaying = TweenRecord::kPlaying;
constexpr uint16_t kStarted = TweenRecord::kStarted;
constexpr uint16_t kComplete = TweenRecord::kComplete;
constexpr uint16_t kIndependent = TweenRecord::kIndependent;
constexpr uint16_t kAutoKill = TweenRecord::kAutoKill;
constexpr uint16_t kRelative = TweenRecord::kRelative;
constexpr uint16_t kNested = TweenRecord::kNested;
constexpr uint16_t kCallbacks = TweenRecord::kCallbacks;

// The end values are exact: a + (b - a) * 1 need not round to b.
template <class T>
inline T Mix(T a, T b, float e, float k) {
    // k is the number of finished loops of an incremental tween and shifts the progress by whole
    // changes: from 0 to 10 with k = 2 and e = 0.5 gives 25.
    if (k != 0.0f) return a + (b - a) * (e + k);
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

// Walks the shake points as a polyline with equal time per segment. Five points make four
// segments, so e = 0.6 gives u = 2.4: segment 2, 0.4 of the way along. Fewer than two points give
// no offset.
Vector3 ShakeOffset(const std::vector<Vector3>& pts, float e) {
    const int segments = static_cast<int>(pts.size()) - 1;
    if (segments < 1) return Vector3::zero();
    // Elastic and back curves leave the 0 to 1 range, which would index outside the points.
    e = Mathf::Clamp01(e);
    const float u = e * static_cast<float>(segments);
    // At e = 1 the index would equal the segment count; the limit keeps point seg + 1 inside the
    // list.
    const int seg = std::min(static_cast<int>(u), segments - 1);
    const float f = u - static_cast<float>(seg);
    const Vector3 a = pts[static_cast<size_t>(seg)], b = pts[static_cast<size_t>(seg) + 1];
    return a + (b - a) * f;
}

bool TargetGone(const TweenRecord& r) {
    // A record without a life token counts as present.
    return r.life && !r.life->alive;
}

// Calls a callback held by a record; the record may drop or replace it meanwhile.
template <class Check>
bool Fire(std::function<void()>& slot, Check stillThere) {
    if (!slot) return true;
    // The function runs from a local, so replacing or clearing the slot does not destroy it in
    // mid-call. It goes back afterwards unless the callback has put a new one there.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    // Once the record has been released the slot is no longer ours to write to.
    if (!stillThere()) return false;
    if (!slot) slot = std::move(fn);
    return true;
}

}  // namespace

// Empties the block but keeps it with its record for the next tween in this slot. A cursor of -1
// lies before time 0, so that callbacks at 0 count as not yet passed.
void TweenExtra::Clear() {
    onComplete = nullptr;
    onStepComplete = nullptr;
    onUpdate = nullptr;
    getter = nullptr;
    setter = nullptr;
    shakePoints.clear();
    items.clear();
    cursor = -1;
    curLoop = -1;
    lastStart = 0;
}

TweenManager& TweenManager::Get() {
    static TweenManager m;
    return m;
}

double TweenManager::FullDuration(const TweenRecord& r) {
    // Infinity keeps an endless tween from reaching its end in comparisons.
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(r.duration) * r.loops;
}

// Keeps duration and its inverse in step, so change the length through here. Non-finite or
// negative lengths become 0, and the inverse is then 0 too instead of a division by zero.
void TweenManager::SetDuration(TweenRecord& r, double seconds) {
    r.duration = std::isfinite(seconds) ? static_cast<float>(std::max(0.0, seconds)) : 0.0f;
    r.invDuration = r.duration > 0.0f ? 1.0 / r.duration : 0.0;
}

uint32_t TweenManager::Create(TweenKind kind, float duration) {
    uint32_t slot;
    // Freed slots are reused before new ones are opened.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // Records live in fixed chunks, so growth moves the chunk pointers and not the records.
        // References to records held across callbacks depend on that.
        if ((slotCount_ >> kChunkBits) >= chunks_.size())
            chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        slot = slotCount_++;
    }
    TweenRecord& r = At(slot);
    // The generation is left as it is: Release has already raised it, which keeps handles to the
    // slot's former tween outdated.
    r.flags = kAlive | kPlaying | kAutoKill;
    r.kind = kind;
    // Shakes keep their vibrato even; a sequence's timeline runs at its own pace.
    r.ease = (kind == TweenKind::ShakeScale || kind == TweenKind::Sequence) ? Ease::Linear
                                                                            : Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.axis = 0;
    r.loops = 1;
    SetDuration(r, duration);
    r.delay = 0;
    r.position = 0;
    r.delayElapsed = 0;
    r.transform = nullptr;
    r.life.reset();
    r.target = nullptr;
    r.from = r.to = r.end = Vector3::zero();
    r.qFrom = r.qTo = Quaternion::identity();
    // UINT32_MAX means no parent and ends the walk up the parents in Insert.
    r.parent = UINT32_MAX;
    // The record remembers its place in order_, so it can be taken out without a search.
    r.orderIndex = static_cast<uint32_t>(order_.size());
    order_.push_back(slot);
    ++active_;
    return slot;
}

TweenRecord* TweenManager::Find(uint32_t slot, uint32_t gen) {
    // A handle is good when its slot exists, the generation matches and the record is alive; the
    // generation tells a reused slot from the one the handle was made for.
    if (slot >= slotCount_) return nullptr;
    TweenRecord& r = At(slot);
    return (r.gen == gen && (r.flags & kAlive)) ? &r : nullptr;
}

TweenExtra& TweenManager::Extra(TweenRecord& r) {
    // Created on first need, so a plain transform tween without callbacks carries no extra block.
    if (!r.extra) r.extra = std::make_unique<TweenExtra>();
    return *r.extra;
}

// ---- the frame ---------------------------------------------------------

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (order_.empty()) return;
    // While an operation is marked busy, Release does not flush, so order_ is not compacted under
    // the loop and freed slots are not handed out again.
    Busy busy(*this);
    // Tweens made during the pass join next frame.
    const size_t n = order_.size();
    // Goes by index, because a callback may create tweens and make order_ reallocate.
    for (size_t k = 0; k < n; ++k) {
        const uint32_t slot = order_[k];
        if (slot == kHole) continue;
        TweenRecord& r = At(slot);
        if ((r.flags & (kPlaying | kComplete)) != kPlaying) continue;
        // The target is checked before the record is stepped, since rendering writes through the
        // transform pointer. The tween goes without callbacks.
        if (TargetGone(r)) {
            Release(slot);
            continue;
        }
        Step(slot, r, (r.flags & kIndependent) ? unscaledDelta : scaledDelta);
    }
}

// Step, Render and LoopAt run for every tween of every frame: kept inline in
// the frame loop.
[[gnu::always_inline]] inline void TweenManager::Step(uint32_t slot, TweenRecord& r, double dt) {
    // With no time passing, a started tween is left untouched and OnUpdate stays quiet. One not
    // yet started goes on, so a tween without delay still reads its start values and shows its
    // first frame.
    if (dt <= 0.0 && (r.flags & kStarted)) return;
    if (r.delayElapsed < r.delay) {
        // Time beyond the delay counts as play time: delay 0.5, waited 0.48 and a frame of 0.05
        // leave 0.03 to play.
        r.delayElapsed += dt;
        if (r.delayElapsed + kEps < r.delay) return;
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
    }
    const uint32_t gen = r.gen;
    if (!(r.flags & kStarted)) {
        Startup(r);
        // Startup may run a getter, which can kill this tween.
        if (r.gen != gen) return;
    }
    // Taken before the position moves, so Finish can tell how many loops this step completed.
    const int64_t before = (r.flags & kCallbacks) ? LoopsDone(r, r.position) : 0;
    double pos = r.position + dt;
    if (r.loops >= 0) {
        const double full = FullDuration(r);
        // The position snaps to the exact end: with a full length of 2, a position of 1.9999995
        // already counts as 2.
        if (pos >= full - kEps) {
            pos = full;
            r.flags |= kComplete;
        }
    }
    // Position and complete flag are stored before Render, so a setter that asks the handle sees
    // the new state.
    r.position = pos;
    Render(slot, r, pos);
    if (r.gen != gen) return;
    Finish(slot, r, (r.flags & kComplete) != 0, before);
}

// Runs the callbacks in a fixed order, step, update, complete, and then auto-kills. Returns false
// once the record has been released, after which the caller must not use it.
bool TweenManager::Finish(uint32_t slot, TweenRecord& r, bool fireComplete, int64_t stepsBefore) {
    const uint32_t gen = r.gen;
    auto there = [&] { return r.gen == gen; };
    if (r.flags & kCallbacks) {
        TweenExtra& x = *r.extra;
        if (x.onStepComplete) {
            const int64_t steps = LoopsDone(r, r.position) - stepsBefore;
            // One call per loop finished: with loops of 0.1 s a frame of 0.35 s makes three. When
            // a sequence moves a nested tween back the difference is zero or negative and nothing
            // fires.
            for (int64_t i = 0; i < steps; ++i)
                if (!Fire(x.onStepComplete, there)) return false;
        }
        if (!Fire(x.onUpdate, there)) return false;
        if (fireComplete && !Fire(x.onComplete, there)) return false;
    }
    // Nested tweens outlive their end, as a looping or rewound sequence needs them again; they go
    // when the sequence is released.
    if ((r.flags & kComplete) && (r.flags & kAutoKill) && !(r.flags & kNested)) {
        Release(slot);
        return false;
    }
    return true;
}

void TweenManager::Startup(TweenRecord& r) {
    // Set once per life of the record. Restart keeps it, so the values read below serve later runs
    // as well.
    r.flags |= kStarted;
    Transform* t = r.transform;
    const bool rel = (r.flags & kRelative) != 0;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove:
        case TweenKind::Scale:
            r.from = r.kind == TweenKind::Move        ? t->position()
                     : r.kind == TweenKind::LocalMove ? t->localPosition()
                                                      : t->localScale();
            // A relative change becomes an absolute end here, once, so the render code need not
            // tell the two apart.
            if (rel) r.to = r.from + r.to;
            break;
        case TweenKind::MoveAxis:
        case TweenKind::LocalMoveAxis:
            r.from.x = (r.kind == TweenKind::MoveAxis ? t->position() : t->localPosition())[r.axis];
            if (rel) r.to.x += r.from.x;
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            const bool world = r.kind == TweenKind::Rotate;
            r.qFrom = world ? t->rotation() : t->localRotation();
            // Rotations are blended as Euler angles; qFrom is kept to show the exact start
            // rotation.
            r.from = r.qFrom.eulerAngles();
            if (rel) {
                r.to = r.from + r.to;
                r.end = r.to;
            } else {
                // Each axis goes the shorter way round; the exact end is what was asked for.
                r.end = r.to;
                // From 350 to a requested 10 the difference is 20, so the blend runs to 370 while
                // end stays 10 for the last frame.
                for (int i = 0; i < 3; ++i)
                    r.to[i] = r.from[i] + Mathf::DeltaAngle(r.from[i], r.end[i]);
            }
            break;
        }
        case TweenKind::ShakeScale:
            r.from = t->localScale();
            break;
        case TweenKind::LookAt: {
            r.qFrom = t->rotation();
            const Vector3 d = r.to - t->position();
            // Here to is the point to look at and end is the up vector. A point within about a
            // millionth of a unit gives no direction, and the rotation is kept.
            r.qTo = d.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(d, r.end) : r.qFrom;
            break;
        }
        case TweenKind::Float:
            // Without a getter the tween starts from 0.
            r.from.x = r.extra && r.extra->getter ? r.extra->getter() : 0.0f;
            if (rel) r.to.x += r.from.x;
            break;
        case TweenKind::Sequence:
            break;
    }
}

[[gnu::always_inline]] inline void TweenManager::LoopAt(const TweenRecord& r, double pos,
                                                        int64_t& loop, float& t) {
    // Splits a position into loop index and progress. With three loops of 2 s, position 5 gives
    // loop 2 at 0.5, while the end at 6 gives loop 2 at 1 and not the start of a fourth loop.
    if (r.loops >= 0 && pos >= FullDuration(r)) {
        loop = std::max(r.loops, 1) - 1;
        t = 1.0f;
    } else if (r.duration <= 0.0f) {
        // Reached by endless tweens of zero length, as a finite one has already met its end above.
        // They rest at their end value.
        loop = 0;
        t = 1.0f;
    } else {
        // pos >= 0, so truncation is the floor.
        const double q = pos * r.invDuration;
        loop = static_cast<int64_t>(q);
        t = static_cast<float>(std::min(q - static_cast<double>(loop), 1.0));
    }
    // Odd loops run backwards, so a yoyo tween with two loops ends on loop 1 with progress 0, back
    // at its start.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
}

int64_t TweenManager::LoopsDone(const TweenRecord& r, double pos) {
    // At the end this is the full count, one more than the loop index LoopAt gives there.
    if (r.loops >= 0 && pos >= FullDuration(r)) return r.loops;
    if (r.duration <= 0.0f) return 0;
    return static_cast<int64_t>(pos * r.invDuration);
}

[[gnu::always_inline]] inline void TweenManager::Render(uint32_t slot, TweenRecord& r, double pos) {
    int64_t loop;
    float t;
    LoopAt(r, pos, loop, t);
    if (r.kind == TweenKind::Sequence)
        RenderSequence(slot, r, loop, t);
    else
        RenderPlain(r, loop, t);
}

void TweenManager::RenderPlain(TweenRecord& r, int64_t loop, float t) {
    const float e = EaseValue(r.ease, t);
    // Stays 0 for the other loop types, which lets Mix hit the end values exactly.
    const float k = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    Transform* tr = r.transform;
    switch (r.kind) {
        case TweenKind::Move:
            tr->SetPosition(Mix(r.from, r.to, e, k));
            break;
        case TweenKind::LocalMove:
            tr->SetLocalPosition(Mix(r.from, r.to, e, k));
            break;
        case TweenKind::MoveAxis: {
            // The current position is read again so that one axis changes and the others stay free
            // for other tweens.
            Vector3 p = tr->position();
            p[r.axis] = Mix(r.from.x, r.to.x, e, k);
            tr->SetPosition(p);
            break;
        }
        case TweenKind::LocalMoveAxis: {
            Vector3 p = tr->localPosition();
            p[r.axis] = Mix(r.from.x, r.to.x, e, k);
            tr->SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            Quaternion q;
            // The two ends bypass the blend: the start shows the stored rotation, and the end
            // shows the requested angles instead of the unwrapped ones, 10 rather than 370.
            if (k == 0.0f && e == 0.0f)
                q = r.qFrom;
            else
                q = Quaternion::Euler(k == 0.0f && e == 1.0f ? r.end : Mix(r.from, r.to, e, k));
            if (r.kind == TweenKind::Rotate)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            break;
        }
        case TweenKind::Scale:
            tr->SetLocalScale(Mix(r.from, r.to, e, k));
            break;
        case TweenKind::ShakeScale:
            // Both ends show the original scale, so a shake leaves no offset behind.
            tr->SetLocalScale(
                e >= 1.0f || e <= 0.0f ? r.from : r.from + ShakeOffset(r.extra->shakePoints, e));
            break;
        case TweenKind::LookAt:
            // Progress outside 0 to 1 shows an end rotation, so overshooting curves do not turn
            // past the target.
            tr->SetRotation(
                e >= 1.0f ? r.qTo : (e <= 0.0f ? r.qFrom : Quaternion::Slerp(r.qFrom, r.qTo, e)));
            break;
        case TweenKind::Float:
            if (r.extra && r.extra->setter) r.extra->setter(Mix(r.from.x, r.to.x, e, k));
            break;
        case TweenKind::Sequence:
            break;
    }
}

// ---- sequences ---------------------------------------------------------
//
// A sequence keeps a cursor on its timeline. Moving it forward visits the
// entries in order (callbacks fire when passed); moving it back visits them
// in reverse, so that tweens of one property leave the earliest value last.
// A restarting loop runs to the end, then back to the start.

void TweenManager::RenderSequence(uint32_t slot, TweenRecord& r, int64_t loop, float t) {
    TweenExtra& x = Extra(r);
    const uint32_t gen = r.gen;
    const double d = r.duration;
    // The first render begins with loop 0.
    if (x.curLoop < 0) x.curLoop = 0;
    // Loops skipped by a long frame are played out one after another, so their callbacks still
    // fire. Odd yoyo loops finish at 0, the others at the full length.
    while (x.curLoop < loop) {
        const bool backwards = r.loopType == LoopType::Yoyo && (x.curLoop & 1);
        SweepTo(slot, backwards ? 0.0 : d);
        if (r.gen != gen) return;
        ++x.curLoop;
        // Incremental is treated like Restart here. After the way back to 0 the cursor is set
        // before the start, or callbacks at time 0 would not fire in the next loop.
        if (r.loopType != LoopType::Yoyo) {
            SweepTo(slot, 0.0);
            if (r.gen != gen) return;
            x.cursor = -1;
        }
    }
    x.curLoop = loop;
    const float e = EaseValue(r.ease, t);
    // Eased progress is held inside the timeline, so an overshooting curve cannot move the cursor
    // off either end.
    SweepTo(slot, e >= 1.0f ? d : (e <= 0.0f ? 0.0 : std::min(d, static_cast<double>(e) * d)));
}

void TweenManager::SweepTo(uint32_t seq, double target) {
    TweenRecord& s = At(seq);
    TweenExtra& x = *s.extra;
    const uint32_t gen = s.gen;
    const double cur = x.cursor;
    if (target > cur) {
        for (size_t k = 0; k < x.items.size(); ++k) {
            const SequenceItem& it = x.items[k];
            if (it.callback) {
                // The old cursor is excluded and the target included: a callback at 1.0 fires on
                // the move from 0.9 to 1.0 and not again from 1.0 to 1.1.
                if (cur < it.start && it.start <= target) {
                    std::function<void()> fn = it.callback;  // the list may grow meanwhile
                    fn();
                    if (s.gen != gen) return;
                }
                continue;
            }
            // Entries that do not touch the span between cursor and target are skipped. The local
            // time is cut at the entry's end: an entry from 1 to 3 swept to 5 is sent to 2, its
            // own last moment.
            if (it.start > target || it.end < cur) continue;
            ChildGoto(it.slot, it.gen, std::min(target, it.end) - it.start);
            if (s.gen != gen) return;
        }
    } else if (target < cur) {
        for (size_t k = x.items.size(); k-- > 0;) {
            const SequenceItem& it = x.items[k];
            // Callbacks do not fire on the way back. Entries starting after the target are sent to
            // local time 0, their beginning.
            if (it.callback || it.start > cur || it.end < target) continue;
            ChildGoto(it.slot, it.gen, std::max(0.0, target - it.start));
            if (s.gen != gen) return;
        }
    }
    x.cursor = target;
}

void TweenManager::ChildGoto(uint32_t slot, uint32_t gen, double local) {
    TweenRecord& c = At(slot);
    // A nested tween that was released, or whose target is gone, is passed over and the rest of
    // the timeline plays on.
    if (c.gen != gen || !(c.flags & kAlive) || TargetGone(c)) return;
    if (local < c.delay) {
        // Back before its delay: show its start, if it ever ran.
        if ((c.flags & kStarted) && (c.position != 0.0 || (c.flags & kComplete))) {
            c.position = 0;
            c.flags &= ~kComplete;
            GotoStart(slot, c);
        }
        return;
    }
    if (!(c.flags & kStarted)) {
        Startup(c);
        if (c.gen != gen) return;
    }
    double pos = local - c.delay;
    const double full = FullDuration(c);
    // Moving back clears the complete flag, so the tween can complete again on the next pass
    // forward.
    const bool done = pos >= full - kEps;
    if (done) pos = full;
    const bool was = (c.flags & kComplete) != 0;
    const int64_t before = LoopsDone(c, c.position);
    c.position = pos;
    if (done)
        c.flags |= kComplete;
    else
        c.flags &= ~kComplete;
    Render(slot, c, pos);
    if (c.gen != gen) return;
    // OnComplete goes with the change to complete; visiting an already finished tween does not
    // repeat it.
    Finish(slot, c, done && !was, before);
}

void TweenManager::GotoStart(uint32_t slot, TweenRecord& r) {
    // A tween that has not started has written nothing and has no start value to show.
    if (!(r.flags & kStarted)) return;
    if (r.kind == TweenKind::Sequence) {
        TweenExtra& x = Extra(r);
        // The nested tweens are swept back first; the cursor then goes before time 0 so that
        // callbacks there fire on the next run.
        if (x.cursor > 0.0) SweepTo(slot, 0.0);
        x.cursor = -1;
        x.curLoop = 0;
    } else {
        RenderPlain(r, 0, 0.0f);
    }
}

bool TweenManager::Insert(uint32_t seq, uint32_t child, double at) {
    Busy busy(*this);
    TweenRecord& s = At(seq);
    TweenRecord& c = At(child);
    // Refuses itself, dead records, a parent that is no sequence and a child that already belongs
    // to one.
    if (seq == child || !(s.flags & kAlive) || s.kind != TweenKind::Sequence ||
        !(c.flags & kAlive) || (c.flags & kNested))
        return false;
    // Climbs from the sequence through its parents. If A contains B, inserting A into B finds A on
    // the way up and is refused; such a cycle would make sweeps and releases recurse.
    for (uint32_t p = s.parent; p != UINT32_MAX; p = At(p).parent)
        if (p == child) return false;
    // An endless tween has infinite length and would have no end on the timeline.
    if (c.loops < 0) {
        Debug::LogWarning("Tween: an endless tween inside a sequence plays once");
        c.loops = 1;
    }
    // The child leaves the frame list, or it would be driven twice. Its place becomes a hole
    // because erasing would shift the indices of a running loop.
    order_[c.orderIndex] = kHole;
    ++holes_;
    c.flags |= kNested;
    c.parent = seq;
    // Delay plus loops: 0.5 s of delay and two loops of 1 s make 2.5 s, so placed at 1 the entry
    // ends at 3.5 and a shorter sequence grows to that.
    const double len = c.delay + FullDuration(c);
    TweenExtra& x = Extra(s);
    x.items.push_back({child, c.gen, at, at + len, {}});
    x.lastStart = at;
    SetDuration(s, std::max(static_cast<double>(s.duration), at + len));
    return true;
}

void TweenManager::InsertCallback(uint32_t seq, double at, std::function<void()> fn) {
    TweenRecord& s = At(seq);
    if (!(s.flags & kAlive) || s.kind != TweenKind::Sequence) return;
    TweenExtra& x = Extra(s);
    // A callback is an entry of zero length whose slot fields are unused. An empty function adds
    // no entry but still moves lastStart and may lengthen the sequence.
    if (fn) x.items.push_back({0, 0, at, at, std::move(fn)});
    x.lastStart = at;
    SetDuration(s, std::max(static_cast<double>(s.duration), at));
}

// ---- controls ----------------------------------------------------------

void TweenManager::Complete(uint32_t slot) {
    Busy busy(*this);
    TweenRecord& r = At(slot);
    // Finished tweens are not completed twice, and endless ones have no end to jump to.
    if (!(r.flags & kAlive) || (r.flags & kComplete) || r.loops < 0) return;
    if (TargetGone(r)) {
        Release(slot);
        return;
    }
    const uint32_t gen = r.gen;
    // The delay counts as waited. Startup must still run before rendering, since ends and start
    // values are worked out there.
    r.delayElapsed = r.delay;
    if (!(r.flags & kStarted)) {
        Startup(r);
        if (r.gen != gen) return;
    }
    const int64_t before = LoopsDone(r, r.position);
    r.position = FullDuration(r);
    r.flags |= kComplete;
    Render(slot, r, r.position);
    if (r.gen != gen) return;
    // OnStepComplete fires for the loops that were left, then OnUpdate and OnComplete.
    Finish(slot, r, true, before);
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    Busy busy(*this);
    TweenRecord& r = At(slot);
    if (!(r.flags & kAlive)) return;
    const uint32_t gen = r.gen;
    if (complete) {
        Complete(slot);
        // With auto-kill on, Complete has already released the record; the changed generation
        // stops a second release of a slot that is no longer ours.
        if (r.gen != gen) return;
    }
    Release(slot);
}

void TweenManager::Restart(uint32_t slot, bool includeDelay, bool play) {
    Busy busy(*this);
    TweenRecord& r = At(slot);
    if (!(r.flags & kAlive)) return;
    if (TargetGone(r)) {
        Release(slot);
        return;
    }
    r.position = 0;
    // Without the delay, the wait is marked as already over.
    r.delayElapsed = includeDelay ? 0.0 : r.delay;
    r.flags &= ~kComplete;
    if (play)
        r.flags |= kPlaying;
    else
        r.flags &= ~kPlaying;
    // Returns to the start values read on the first start; they are not read again.
    GotoStart(slot, r);
}

void TweenManager::SetPlaying(uint32_t slot, bool playing) {
    TweenRecord& r = At(slot);
    if (playing)
        r.flags |= kPlaying;
    else
        r.flags &= ~kPlaying;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Tweens without a target store null, so a null argument would match them.
    if (!target) return 0;
    Busy busy(*this);
    int n = 0;
    // The count is taken first, so tweens created by completion callbacks during the pass survive
    // it. Nested tweens are not in order_ and are neither matched nor counted here.
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t slot = order_[k];
        if (slot == kHole || At(slot).target != target) continue;
        Kill(slot, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t slot = order_[k];
        if (slot == kHole) continue;
        // Nested tweens are released along with their sequence and are not counted.
        Kill(slot, complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) {
    if (!target) return false;
    // Paused tweens count, finished ones kept alive do not, and tweens inside a sequence are not
    // looked at.
    for (uint32_t slot : order_)
        if (slot != kHole && At(slot).target == target && !(At(slot).flags & kComplete))
            return true;
    return false;
}

int TweenManager::PlayingCount() {
    int n = 0;
    for (uint32_t slot : order_)
        if (slot != kHole && (At(slot).flags & (kPlaying | kComplete)) == kPlaying) ++n;
    return n;
}

void TweenManager::Clear() {
    Busy busy(*this);
    // Goes over the slots instead of order_, so nested tweens are reached too. Release runs no
    // tween callbacks; the alive check skips those already released with their sequence.
    for (uint32_t slot = 0; slot < slotCount_; ++slot)
        if (At(slot).flags & kAlive) Release(slot);
}

// ---- slots -------------------------------------------------------------

void TweenManager::Release(uint32_t slot) {
    TweenRecord& r = At(slot);
    // A second release would put the slot in the free list twice and give it to two tweens.
    if (!(r.flags & kAlive)) return;
    if (!(r.flags & kNested)) {
        order_[r.orderIndex] = kHole;
        ++holes_;
    }
    // From here existing handles are outdated, before the nested tweens are released.
    r.flags = 0;
    ++r.gen;
    r.transform = nullptr;
    r.life.reset();
    r.target = nullptr;
    --active_;
    // The nested tweens go with their sequence.
    if (r.kind == TweenKind::Sequence && r.extra)
        for (const SequenceItem& it : r.extra->items)
            if (!it.callback && Find(it.slot, it.gen)) Release(it.slot);
    // Functions and slot stay until the outermost operation is over: a
    // callback of this very tween may be running.
    pendingFree_.push_back(slot);
    if (busy_ == 0) Flush();
}

void TweenManager::Flush() {
    // Clearing a block destroys captured objects, whose destructors may release more tweens. Those
    // are appended to pendingFree_, and the loop below picks them up because it reads the size
    // again.
    if (flushing_) return;
    flushing_ = true;
    for (size_t i = 0; i < pendingFree_.size(); ++i) {
        const uint32_t slot = pendingFree_[i];
        // The block is emptied before the slot becomes free, so a tween created meanwhile cannot
        // receive it with old contents.
        if (TweenRecord& r = At(slot); r.extra) r.extra->Clear();
        free_.push_back(slot);
    }
    pendingFree_.clear();
    flushing_ = false;
    // Compacting waits until a quarter of the list is holes, such as 25 out of 100, so its cost is
    // spread over many releases.
    if (holes_ > 0 && holes_ * 4 >= order_.size()) Compact();
}

void TweenManager::Compact() {
    size_t w = 0;
    for (size_t k = 0; k < order_.size(); ++k) {
        const uint32_t slot = order_[k];
        if (slot == kHole) continue;
        // Keeps the relative order of the tweens. The stored index must follow the move, since
        // Insert and Release use it to mark their hole.
        At(slot).orderIndex = static_cast<uint32_t>(w);
        order_[w++] = slot;
    }
    order_.resize(w);
    holes_ = 0;
}

}  // namespace platform
