/*
 * Implements the tween and sequence handles. A call looks its record up in the TweenManager by
 * slot and generation and does nothing when the record is gone. Setters write the record directly,
 * while playback controls and timeline edits go through the manager. Controls and timing setters
 * also refuse a nested tween, whose length was fixed when it was put on the timeline.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

TweenManager& M() {
    return TweenManager::Get();
}

// A live tween that its own controls may drive (not one inside a sequence).
TweenRecord* Top(uint32_t slot, uint32_t gen) {
    TweenRecord* r = M().Find(slot, gen);
    return r && !(r->flags & TweenRecord::kNested) ? r : nullptr;
}

// The complement is computed as int, so the cast brings the mask back to 16 bits.
void SetFlag(TweenRecord& r, uint16_t flag, bool on) {
    if (on)
        r.flags |= flag;
    else
        r.flags &= static_cast<uint16_t>(~flag);
}

// The member pointer picks which callback is set. kCallbacks tells the manager to look at the
// extra block at all; it stays on when an empty function is stored, and empty ones are skipped at
// call time.
void SetCallback(uint32_t slot, uint32_t gen, std::function<void()> TweenExtra::*which,
                 std::function<void()> fn) {
    if (TweenRecord* r = M().Find(slot, gen)) {
        M().Extra(*r).*which = std::move(fn);
        r->flags |= TweenRecord::kCallbacks;
    }
}

}  // namespace

Tween MakeTween(uint32_t slot) {
    return Tween(slot, TweenManager::Get().At(slot).gen);
}

bool Tween::IsActive() const {
    return M().Find(slot_, gen_) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Top(slot_, gen_);
    // A finished tween with auto-kill off keeps its playing bit, so both bits are tested.
    return r &&
           (r->flags & (TweenRecord::kPlaying | TweenRecord::kComplete)) == TweenRecord::kPlaying;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = M().Find(slot_, gen_);
    return r && (r->flags & TweenRecord::kComplete);
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = M().Find(slot_, gen_);
    if (!r) return 0.0f;
    return includeLoops ? static_cast<float>(TweenManager::FullDuration(*r)) : r->duration;
}

float Tween::Elapsed() const {
    const TweenRecord* r = M().Find(slot_, gen_);
    return r ? static_cast<float>(r->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = M().Find(slot_, gen_);
    if (!r) return 0;
    if (r->flags & TweenRecord::kComplete) return r->loops;
    // With loops of 1 s, a position of 2.5 s gives 2. A zero length would divide by zero and reads
    // as 0 until the tween is complete.
    return r->duration > 0.0f ? static_cast<int>(std::floor(r->position / r->duration)) : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = M().Find(slot_, gen_)) r->ease = ease;
    return *this;
}

// Timing setters leave a nested tween alone: its place on the timeline is fixed.
Tween& Tween::SetDelay(float seconds) {
    // Negative, infinite and NaN delays become 0. Raising the delay of a running tween makes it
    // wait again, because the manager compares the time already waited with the new value.
    if (TweenRecord* r = Top(slot_, gen_))
        r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // Any negative count is stored as -1, the mark for endless.
    if (TweenRecord* r = Top(slot_, gen_)) r->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    SetLoops(loops);
    if (TweenRecord* r = Top(slot_, gen_)) r->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
    // The flag can be set on a nested tween but has no effect there: the delta is chosen for
    // top-level tweens, and a nested one follows its sequence.
    if (TweenRecord* r = M().Find(slot_, gen_))
        SetFlag(*r, TweenRecord::kIndependent, independentUpdate);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = M().Find(slot_, gen_)) SetFlag(*r, TweenRecord::kAutoKill, autoKill);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Only before the start values are read; afterwards the ends are fixed.
    if (TweenRecord* r = M().Find(slot_, gen_); r && !(r->flags & TweenRecord::kStarted))
        SetFlag(*r, TweenRecord::kRelative, relative);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenRecord* r = M().Find(slot_, gen_)) r->target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    SetCallback(slot_, gen_, &TweenExtra::onComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    SetCallback(slot_, gen_, &TweenExtra::onStepComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    SetCallback(slot_, gen_, &TweenExtra::onUpdate, std::move(fn));
    return *this;
}

Tween& Tween::Play() {
    // A finished tween is left alone; it takes Restart to run it again.
    if (TweenRecord* r = Top(slot_, gen_); r && !(r->flags & TweenRecord::kComplete))
        M().SetPlaying(slot_, true);
    return *this;
}

Tween& Tween::Pause() {
    // Pausing clears the playing bit and nothing else, so position and elapsed delay are kept for
    // Play.
    if (Top(slot_, gen_)) M().SetPlaying(slot_, false);
    return *this;
}

Tween& Tween::Restart(bool includeDelay) {
    if (Top(slot_, gen_)) M().Restart(slot_, includeDelay, true);
    return *this;
}

Tween& Tween::Rewind(bool includeDelay) {
    if (Top(slot_, gen_)) M().Restart(slot_, includeDelay, false);
    return *this;
}

Tween& Tween::Complete() {
    if (Top(slot_, gen_)) M().Complete(slot_);
    return *this;
}

void Tween::Kill(bool complete) {
    if (Top(slot_, gen_)) M().Kill(slot_, complete);
}

// ---- Sequence ----------------------------------------------------------

Sequence& Sequence::Append(Tween t) {
    // The current length is the start of the new entry. Appending 1 s and then 2 s places them at
    // 0 and 1 and leaves the sequence 3 s long.
    if (TweenRecord* s = Top(slot_, gen_); s && M().Find(t.slot_, t.gen_))
        M().Insert(slot_, t.slot_, s->duration);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    // lastStart is the start of the latest entry, not its end: after tweens at 0 and 1, a joined
    // one also starts at 1.
    if (TweenRecord* s = Top(slot_, gen_); s && M().Find(t.slot_, t.gen_))
        M().Insert(slot_, t.slot_, M().Extra(*s).lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween t) {
    // Negative positions are moved to the start of the timeline.
    if (Top(slot_, gen_) && M().Find(t.slot_, t.gen_))
        M().Insert(slot_, t.slot_, std::max(0.0f, atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // An interval adds no entry; it just lengthens the sequence, so the next Append lands after
    // the gap. Zero, negative and NaN lengths are ignored.
    if (TweenRecord* s = Top(slot_, gen_); s && seconds > 0.0f) {
        M().Extra(*s).lastStart = s->duration;  // a Join after an interval starts with it
        TweenManager::SetDuration(*s, static_cast<double>(s->duration) + seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // A callback has no length, so several appended in a row share one time and fire in the order
    // they were added.
    if (TweenRecord* s = Top(slot_, gen_)) M().InsertCallback(slot_, s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
    if (Top(slot_, gen_)) M().InsertCallback(slot_, std::max(0.0f, atPosition), std::move(fn));
    return *this;
}

}  // namespace platform
