// Tweens: ease curves, timing against the frame, loops, sequences, the
// handle's safety after a kill, and the scene-configured animation component.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/Install.h"
#include "platform/tween/TweenAnimation.h"

using namespace platform;

namespace {

// Tests count time in frames: 30 frames are 0.5 s and 60 are 1 s. A 1 s tween is expected to end
// on exactly its 60th frame, although 1/60 has no exact float value.
constexpr float kFrame = 1.0f / 60.0f;

// Runs whole engine frames, not just the tweens, so time scale and deferred destruction also take
// effect between two checks.
void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
}

// The pointer is borrowed. The tests don't delete it; the engine reset around each test clears the
// objects.
Transform* NewTransform(const char* name, Vector3 pos = Vector3::zero()) {
    Transform* t = GameObject::New(name)->transform();
    t->SetLocalPosition(pos);
    return t;
}

// Compares axis by axis, so a failure shows which component is off. Values a finished tween must
// hit exactly are checked with EXPECT_EQ instead.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Goes through DeltaAngle because the same turn can read as 0 or as 359.99; a plain difference
// would call those almost 360 apart.
void ExpectAngles(Vector3 a, Vector3 b, float tol = 1e-2f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Mathf::DeltaAngle(a[i], b[i]), 0.0f, tol) << "axis " << i;
}

// Engine state is global, so the fixture resets it on both sides of a test. A test may then change
// the time scale or leave tweens running without affecting the next one.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Every test installs again: the frame hook must still run only once.
        InstallTweens();
    }
    // Tween callbacks capture test locals by reference, and those are gone by the time this runs.
    // The reset drops live tweens without completing them, as KillByTargetDestroyedTargetsAndReset
    // checks.
    void TearDown() override { Engine::Reset(); }
};

// EaseValue depends on its arguments alone, so this needs no fixture and no frames.
TEST(EaseTest, KnownPointsAndExactEndpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The points can be worked by hand. InOutQuad at 0.25 is 2 * 0.0625 = 0.125; InBounce at 0.5
    // is 1 - OutBounce(0.5) = 1 - 0.765625. Back and Elastic leave the 0..1 range on purpose:
    // InElastic at 0.9 is 1 - 1.25 = -0.25.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.1f, 1.25f},    {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.9f, -0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << int(c.ease) << " at " << c.t;
    // The cast needs the enumerators to run without gaps from 0 and InOutBounce to be the last. An
    // ease added after it would not be covered here.
    for (int e = 0; e <= int(Ease::InOutBounce); ++e) {
        // Exact equality matters: the bare InExpo formula gives 2^-10 at 0, not 0, and a tween
        // would then jump on its first frame.
        EXPECT_EQ(EaseValue(Ease(e), 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(EaseValue(Ease(e), 1.0f), 1.0f) << "ease " << e;
        EXPECT_EQ(EaseValue(Ease(e), 1.5f), 1.0f) << "ease " << e << " clamps past the end";
    }
}

TEST_F(TweenTest, MoveUsesOutQuadAndEndsExactlyOnItsLastFrame) {
    // Start and end where start + (end - start) * 1 rounds off the end.
    const Vector3 start(1.0f, 2.0f, 0.3f), end(-3.3f, 0.7f, 0.9f);
    Transform* t = NewTransform("Box", start);
    int completed = 0;
    // No ease is set, so this also pins the default: OutQuad, which is at 0.75 halfway through.
    Tween tw = DOMove(t, end, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    ExpectNear(t->position(), start + (end - start) * 0.75f);
    // At 59/60 OutQuad is still short by (1/60)^2, about 0.0012 units on x, which is enough for
    // the inequality to hold.
    Frames(29);
    EXPECT_NE(t->position(), end);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(t->position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive()) << "auto-killed";
    // Runs on past the end to show that the callback fired once and does not repeat.
    Frames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    Transform* t = NewTransform("Box");
    DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    // A third of a second, still inside the 0.5 s delay.
    Frames(20);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    t->SetLocalPosition({2.0f, 7.0f, 0.0f});  // moved by someone else during the delay
    // Frame 30, where the delay ends. The start is now read as 2, not the 0 it was when the tween
    // was made.
    Frames(10);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-5f);
    // A quarter second into a half-second move from 2 to 4: 2 + 2 * 0.5 = 3.
    Frames(15);
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-4f);
    EXPECT_EQ(t->localPosition().y, 7.0f) << "one-axis tweens leave the other axes alone";
    Frames(15);
    EXPECT_EQ(t->localPosition().x, 4.0f);
}

TEST_F(TweenTest, IndependentTweenRunsWhileTimeScaleIsZero) {
    Transform* a = NewTransform("Scaled");
    Transform* b = NewTransform("Independent");
    Tween scaled = DOLocalMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time.
    Tween independent = DOLocalMoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    EXPECT_NEAR(b->localPosition().x, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(b->localPosition().x, 1.0f);
    EXPECT_FALSE(independent.IsActive());
    // A zero time scale freezes the tween without pausing it, so it still counts as playing.
    EXPECT_TRUE(scaled.IsPlaying());
    Time::timeScale = 2.0f;
    // At scale 2, 15 frames are worth 0.5 s. The frozen second left no trace, so x is 0.5.
    Frames(15);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, RotateTakesTheShortWayOnEachAxis) {
    struct Case {
        float from, to, half;
    };
    // The columns are start, end and the expected midpoint. 90 to 300 is +210, so the short way is
    // -150 and the midpoint is 90 - 75 = 15. 0 to 180 is a tie, and the positive direction is
    // expected.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {90, 300, 15}, {0, 180, 90}};
    for (const Case& c : cases) {
        Transform* t = NewTransform("Rot");
        t->SetEulerAngles({0, c.from, 0});
        DORotate(t, {0, c.to, 0}, 1.0f).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().y, c.half), 0.0f, 1e-2f)
            << c.from << " -> " << c.to;
        Frames(30);
        EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().y, c.to), 0.0f, 1e-3f)
            << c.from << " -> " << c.to;
    }
    // Local rotation of a child, two axes at once; a relative turn goes all the way round.
    Transform* parent = NewTransform("P");
    // The parent's turn must not leak into the child's local angles.
    parent->SetEulerAngles({0, 45, 0});
    Transform* child = GameObject::New("C", parent)->transform();
    child->SetLocalEulerAngles({20, 350, 0});
    // x goes from 20 to 340 by -40 and y from 350 to 30 by +40, so halfway they read 0 and 10.
    DOLocalRotate(child, {340, 30, 0}, 1.0f).SetEase(Ease::Linear);
    Transform* spin = NewTransform("Spin");
    // Taken as an absolute target, 360 is the same angle as 0 and nothing would move. SetRelative
    // keeps the full turn, so the midpoint is 180.
    DORotate(spin, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetRelative();
    Frames(30);
    ExpectAngles(child->localEulerAngles(), {0, 10, 0});
    EXPECT_NEAR(spin->eulerAngles().y, 180.0f, 1e-2f);
}

TEST_F(TweenTest, LoopsYoyoIncrementalAndEndless) {
    Transform* yoyo = NewTransform("Yoyo");
    Transform* inc = NewTransform("Inc");
    Transform* endless = NewTransform("Endless");
    int steps = 0, done = 0;
    DOLocalMoveX(yoyo, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++done; });
    DOLocalMoveX(inc, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    Tween forever = DOLocalMoveX(endless, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    // 1.5 s, so halfway through the second loop. Yoyo is going from 1 to 0, Incremental goes on
    // from 1 towards 2, and the endless one has started again from 0.
    Frames(90);
    EXPECT_NEAR(yoyo->localPosition().x, 0.5f, 1e-4f) << "on its way back";
    EXPECT_NEAR(inc->localPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(endless->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(steps, 1);
    Frames(90);
    EXPECT_EQ(yoyo->localPosition().x, 1.0f) << "an odd loop count ends at the end";
    EXPECT_NEAR(inc->localPosition().x, 2.0f, 1e-4f);
    // The final loop counts as a step too, so three loops give three step callbacks but a single
    // OnComplete.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
    Frames(600);
    EXPECT_TRUE(forever.IsPlaying());
    forever.Complete();
    EXPECT_TRUE(forever.IsActive()) << "an endless tween cannot be completed";
}

TEST_F(TweenTest, ControlsPauseRestartRewindCompleteAndKill) {
    Transform* t = NewTransform("Box");
    int completed = 0;
    // Without auto-kill the tween outlives its completion. The later Restart depends on that,
    // since a killed tween can't be replayed through its handle.
    Tween tw = DOLocalMoveY(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completed;
    });
    Frames(30);
    tw.Pause();
    Frames(30);
    EXPECT_NEAR(t->localPosition().y, 1.0f, 1e-4f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    // Play goes on from the paused time: 0.75 s of a 2 unit move is 1.5.
    Frames(15);
    EXPECT_NEAR(t->localPosition().y, 1.5f, 1e-4f);
    // Rewind writes the start value at once, with no frame in between.
    tw.Rewind();
    EXPECT_EQ(t->localPosition().y, 0.0f);
    Frames(10);
    EXPECT_EQ(t->localPosition().y, 0.0f) << "rewind pauses";
    // Complete works on a paused tween and runs the callback before it returns.
    tw.Complete();
    EXPECT_EQ(t->localPosition().y, 2.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tw.IsActive() && tw.IsComplete()) << "no auto-kill";
    tw.Play();
    EXPECT_FALSE(tw.IsPlaying()) << "a completed tween needs a restart";
    tw.Restart();
    EXPECT_EQ(t->localPosition().y, 0.0f);
    // A full second run from the start, which raises the count to 2.
    Frames(60);
    EXPECT_EQ(completed, 2);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DeadHandleStaysHarmlessAfterItsSlotIsReused) {
    Transform* t = NewTransform("Box");
    Tween old = DOLocalMoveX(t, 1.0f, 1.0f);
    // Killing the first tween before making the next leaves its slot free for the new one, which
    // the old handle must then not reach.
    old.Kill();
    Tween fresh = DOLocalMoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear);
    old.Kill();
    old.Pause();
    // Setters on a dead handle still return something to chain on but change nothing. If they got
    // through to the new tween, its ease and loops would change and the exact end value below
    // would fail. FAIL returns from its function, so the lambda has to return void.
    old.SetEase(Ease::InBack).SetLoops(-1).OnComplete([] {
        FAIL() << "callback on a dead handle";
    });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(60);
    EXPECT_EQ(t->localPosition().x, 5.0f);
    // A default handle acts like a dead one.
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenOrStartAnother) {
    Transform* t = NewTransform("Box");
    int updates = 0;
    // Declared first because the callback captures the handle by reference. It reads the handle
    // during a later frame, after the assignment.
    Tween self;
    self = DOLocalMoveZ(t, 9.0f, 1.0f).OnUpdate([&] {
        // If the kill failed, the 30 frames below would give 30 updates instead of 3.
        if (++updates == 3) self.Kill();
    });
    Transform* u = NewTransform("Chain");
    Tween second;
    // The first move ends on frame 30, the last frame of the first batch, so the second tween is
    // made while tweens are being updated.
    DOLocalMoveX(u, 1.0f, 0.5f).OnComplete([&] {
        second = DOLocalMoveX(u, 3.0f, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(u->localPosition().x, 1.0f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.0f) << "made during the tween phase, it joins next frame";
    // The full 30 frames are still ahead of the second tween, so it ends on the last of them.
    Frames(30);
    EXPECT_EQ(u->localPosition().x, 3.0f);
}

TEST_F(TweenTest, ValueTweenThroughGetterAndSetter) {
    float value = 2.0f;
    std::vector<float> seen;
    // The getter reads the variable the setter writes, so the start must be read once; reading it
    // again each frame would compound the motion. Relative to 2, the end is 2 + 8 = 10 and the
    // midpoint is 6.
    DOTween::To([&] { return value; },
                [&](float v) {
                    value = v;
                    seen.push_back(v);
                },
                8.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetRelative();
    Frames(30);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(value, 10.0f);
    // One setter call per frame, and none when the tween is made.
    EXPECT_EQ(seen.size(), 60u);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbackTiming) {
    Transform* t = NewTransform("Box");
    int called = 0, completed = 0;
    // Timeline in seconds: first move 0 to 1, scale joined at 0 and over by 0.5, interval 1 to
    // 1.5, callback at 1.5, second move 1.5 to 2.5. The joined scale adds nothing to the total of
    // 2.5.
    Sequence s = DOTween::Sequence()
                     .Append(DOLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
                     .Join(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { ++called; })
                     .Append(DOLocalMoveX(t, 3.0f, 1.0f).SetEase(Ease::Linear))
                     .SetAutoKill(false)
                     .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Frames(30);  // 0.5 s
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    Frames(45);  // 1.25 s: in the interval
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_EQ(called, 0);
    // Frame 91 is one past 1.5 s, so the check doesn't hang on how the summed frame times round at
    // the callback's own time.
    Frames(16);  // just past 1.5 s
    EXPECT_EQ(called, 1);
    Frames(29);  // 2.0 s: the second move started from where the first ended
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(t->localPosition().x, 3.0f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(completed, 1);
    // Restart winds the children back in reverse, so the earliest start shows.
    s.Restart();
    // Both moves drive x. Wound back in forward order, the second move would write its start last
    // and leave x at 1.
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    Frames(150);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(completed, 2);
    s.Kill();
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0) << "the nested tweens die with their sequence";
}

TEST_F(TweenTest, SequenceYoyoLoopsAndNestedControlsAreIgnored) {
    Transform* t = NewTransform("Box");
    Tween inner = DOLocalMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    // The handle is dropped, yet the sequence plays on. One loop is 1.5 s: the interval, then the
    // move from 0.5 to 1.5.
    DOTween::Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
    inner.Pause();
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    // 0.75 s into the move gives 2 * 0.75 = 1.5. At 1.75 s the backwards loop is 0.25 s in, which
    // is timeline position 1.25 and so 1.5 again.
    Frames(75);  // 1.25 s
    EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-3f);
    Frames(30);  // 1.75 s: the second loop runs the timeline backwards
    EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-3f);
    // 3 s in total, so the timeline is back at 0 and the sequence has ended, taking its nested
    // tween with it.
    Frames(75);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, KillByTargetDestroyedTargetsAndReset) {
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    int completed = 0;
    DOLocalMoveX(a, 1.0f, 1.0f);
    DOScale(a, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween other = DOLocalMoveX(b, 1.0f, 1.0f);
    Frames(10);
    // The return value counts the tweens killed for this target. The true flag completes them
    // first, so OnComplete runs, while the tween on the other object goes on.
    EXPECT_EQ(DOTween::Kill(a, true), 2);
    EXPECT_EQ(a->localScale(), Vector3(3, 3, 3)) << "complete = jump to the end";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(DOTween::IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());

    // A destroyed target is never touched again (the sanitizers would see it).
    Tween gone = DOLocalMoveY(b, 5.0f, 1.0f);
    Destroy(b->gameObject());
    // Destruction is deferred, so frames must pass before the tweens on the destroyed object are
    // gone.
    Frames(2);
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FALSE(other.IsActive());
    // A null target gives an inactive handle instead of a tween.
    EXPECT_EQ(DOLocalMove(nullptr, Vector3::one(), 1.0f).IsActive(), false);

    DOLocalMoveX(a, 9.0f, 1.0f).OnComplete([&] { ++completed; });
    // A reset kills without completing, so the count stays at 1. The transforms made above are not
    // used after this.
    Engine::Reset();
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ShakeScaleIsRepeatableFadesOutAndEndsOnTheStartScale) {
    auto run = [](std::vector<Vector3>& out) {
        // The shake draws from the global random state, so seeding it again before each run is
        // what makes the two runs comparable.
        Random::InitState(42);
        Transform* t = NewTransform("Shaky");
        t->SetLocalScale({2, 2, 2});
        DOShakeScale(t, 1.0f, 0.5f, 10, 90.0f, true);
        for (int i = 0; i < 60; ++i) {
            Engine::Frame(kFrame);
            out.push_back(t->localScale());
        }
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.back(), Vector3(2, 2, 2));
    float early = 0, late = 0;
    for (int i = 0; i < 12; ++i) {
        // Compares the peak over frames 0 to 11 with the peak over frames 47 to 58. The last
        // frame, 59, is left out because it sits exactly on the start scale.
        early = std::max(early, (first[size_t(i)] - Vector3(2, 2, 2)).magnitude());
        late = std::max(late, (first[size_t(47 + i)] - Vector3(2, 2, 2)).magnitude());
    }
    // Rules out a shake that barely moves, which could still pass the repeatability and end
    // checks.
    EXPECT_GT(early, 0.15f);
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
    Transform* t = NewTransform("Eye", {1, 0, 1});
    const Vector3 point(4, 3, -2);
    DOLookAt(t, point, 0.5f);
    Frames(30);
    // From (1, 0, 1) to the point is (3, 3, -3), so forward should be about (0.577, 0.577,
    // -0.577).
    ExpectNear(t->forward(), (point - t->position()).normalized());
}

// ---- the scene-configured animation --------------------------------------

class TweenAnimationTest : public TweenTest {
protected:
    // Builds a scene from JSON as the game would: read, place, then wake.
    void Load(const char* json) {
        SceneLoader loader("tween-test");
        auto roots = loader.ReadScene(Json::parse(json));
        std::vector<GameObject*> placed;
        // Taken before the move below, which leaves the vector without its owning pointers.
        for (auto& r : roots) placed.push_back(r.get());
        Engine::PlaceRoots(SceneManager::GetActiveScene(), std::move(roots));
        // Waking waits until all roots are placed, so an object wakes with the others already in
        // the scene.
        for (GameObject* r : placed) Engine::Awaken(r);
    }
    // The named object must exist, since the result of Find is used unchecked.
    static TweenAnimation* Anim(const char* object) {
        return GameObject::Find(object)->GetComponent<TweenAnimation>();
    }
    // Goes through reflection, so it tests that the method names are registered as well as what
    // the methods do.
    static void Call(TweenAnimation* a, const char* method, MethodArg arg = {}) {
        const MethodInfo* m = TypeRegistry::Find("TweenAnimation")->FindMethod(method);
        // A failed ASSERT leaves this helper, not the calling test.
        ASSERT_NE(m, nullptr) << method;
        m->invoke(a, arg);
    }
};

TEST_F(TweenAnimationTest, PlayPauseRewindKillAndReplayByMethodName) {
    Load(R"({"objects": [
        {"name": "Panel", "transform": {"position": [0, 1, 0]}, "components": [{"type": "TweenAnimation",
            "animationType": "LocalMove", "endValueV3": [0, 11, 0], "duration": 1, "easeType": "Linear",
            "autoPlay": false}]}]})");
    Transform* t = GameObject::Find("Panel")->transform();
    TweenAnimation* a = Anim("Panel");
    Frames(10);
    EXPECT_EQ(t->localPosition().y, 1.0f) << "waits paused without autoPlay";
    Call(a, "DOPlay");
    // The move covers 10 units in 1 s, so 0.5 s takes y from 1 to 6.
    Frames(30);
    EXPECT_NEAR(t->localPosition().y, 6.0f, 1e-3f);
    Call(a, "DOPause");
    Frames(10);
    EXPECT_NEAR(t->localPosition().y, 6.0f, 1e-3f);
    Call(a, "DORewind");
    EXPECT_EQ(t->localPosition().y, 1.0f);
    // Rewinding leaves the animation paused, so it must be told to play again.
    Call(a, "DOPlay");
    Frames(15);
    Call(a, "DOKill");
    Frames(10);
    const float killedAt = t->localPosition().y;
    EXPECT_NEAR(killedAt, 3.5f, 1e-3f) << "a kill leaves the target where it is";
    EXPECT_FALSE(a->tween().IsActive());
    // Playing a killed animation makes it again from the original start.
    Call(a, "DOPlay");
    // Checked before a frame has run. The new tween must start from 1, not from the 3.5 where the
    // killed one stopped.
    EXPECT_EQ(t->localPosition().y, 1.0f);
    Frames(60);
    EXPECT_EQ(t->localPosition().y, 11.0f);
    EXPECT_FALSE(a->tween().IsActive()) << "auto-killed at the end";
    Call(a, "DORewind");
    EXPECT_EQ(t->localPosition().y, 1.0f) << "a finished animation rewinds too";
}

TEST_F(TweenAnimationTest, AutoPlayOtherTargetUniformScaleAndLoopsOnRestart) {
    Load(R"({"objects": [
        {"name": "Icon"},
        {"name": "Pulse", "components": [{"type": "TweenAnimation", "target": {"path": "Icon"},
            "animationType": "Scale", "uniformScale": true, "endValueFloat": 1.5, "duration": 0.5,
            "easeType": "Linear", "loopType": "Yoyo", "isIndependentUpdate": true}]}]})");
    Transform* icon = GameObject::Find("Icon")->transform();
    TweenAnimation* a = Anim("Pulse");
    // The animation is set to independent update, so it must run even with time stopped.
    Time::timeScale = 0.0f;
    Frames(15);
    EXPECT_NEAR(icon->localScale().x, 1.25f, 1e-3f);
    // The component moves its configured target and leaves its own object alone.
    EXPECT_EQ(GameObject::Find("Pulse")->transform()->localScale(), Vector3::one());
    Frames(15);
    EXPECT_EQ(icon->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    // Two yoyo loops from the next restart on: out and back to the start.
    Call(a, "SetLoops", 2);
    Frames(15);
    EXPECT_EQ(icon->localScale().x, 1.5f) << "the new loop count waits for a restart";
    Call(a, "DORestart");
    EXPECT_EQ(icon->localScale(), Vector3::one());
    // 0.75 s is one 0.5 s loop out and half of the next one back, so the scale is 1.25 again.
    Frames(45);
    EXPECT_NEAR(icon->localScale().x, 1.25f, 1e-3f);
    Frames(15);
    EXPECT_EQ(icon->localScale(), Vector3::one());
    // A live tween is needed here. Its target, the icon, stays alive, so the tween has to die with
    // the component that made it.
    Call(a, "DORestart");
    EXPECT_TRUE(a->tween().IsActive());
    Destroy(GameObject::Find("Pulse"));
    Frames(1);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
