// The tween manager with 10,000 running tweens, advanced one engine frame,
// against the plain way of running tweens: one heap object per tween behind
// a virtual Update, writing its value through a std::function. The figure to
// read is per_tween (seconds of one frame per tween).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/Install.h"

using namespace platform;

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// The reset comes first, so that the tweens are installed into an empty engine. The pointers
// returned are borrowed: the engine owns the objects, and callers must not use them after their
// closing Engine::Reset.
std::vector<Transform*> MakeObjects() {
    Engine::Reset();
    InstallTweens();
    std::vector<Transform*> ts;
    ts.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) ts.push_back(GameObject::New("T")->transform());
    return ts;
}

// Call this after the timing loop, when the iteration count is final. kInvert turns tweens per
// second into seconds per tween: 100 frames of 1 ms are 0.1 s for 1,000,000 updates, so per_tween
// is 100 ns.
void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless yoyo loops keep every tween running however long the run.
void BM_TweenFrame_LocalMove(benchmark::State& state) {
    std::vector<Transform*> ts = MakeObjects();
    for (int i = 0; i < kTweens; ++i)
        DOLocalMove(ts[i], Vector3(float(i), 1.0f, 2.0f), 2.0f).SetLoops(-1, LoopType::Yoyo);
    Engine::Frame(kFrame);  // start values read
    for (auto _ : state) Engine::Frame(kFrame);
    Report(state);
    Engine::Reset();
}
BENCHMARK(BM_TweenFrame_LocalMove);

// A quarter each of moves, rotations, scales and float values.
void BM_TweenFrame_Mixed(benchmark::State& state) {
    std::vector<Transform*> ts = MakeObjects();
    // The float tweens keep raw pointers into this vector, so it must not be resized once they
    // exist, and it must outlive every frame that runs them.
    std::vector<float> values(kTweens / 4);
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = ts[i];
        switch (i & 3) {
            case 0:
                DOMove(t, Vector3(float(i), 1.0f, 2.0f), 2.0f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                DORotate(t, Vector3(0, 90, 0), 2.0f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                DOScale(t, 2.0f, 2.0f).SetEase(Ease::OutElastic).SetLoops(-1, LoopType::Yoyo);
                break;
            default: {
                // Only i = 3, 7, 11 and so on come here, so i / 4 gives each tween its own slot: 3
                // goes to 0, 7 to 1, and the last, 9999, to 2499, the end of the vector.
                float* v = &values[static_cast<size_t>(i / 4)];
                DOTween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 2.0f)
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
    }
    // One frame off the clock, so that the work of a tween's first frame stays out of the figure.
    Engine::Frame(kFrame);
    for (auto _ : state) Engine::Frame(kFrame);
    Report(state);
    Engine::Reset();
}
BENCHMARK(BM_TweenFrame_Mixed);

// ---- baseline ------------------------------------------------------------

struct ObjectTween {
    // Needed because the baseline destroys its tweens through unique_ptr to this base.
    virtual ~ObjectTween() = default;
    virtual void Update(float dt) = 0;
};

// A hand-written endless yoyo with the 2 s length of the manager's tweens. It has no start-up
// step: from, to and set must be filled in before the first Update.
struct ObjectMove final : ObjectTween {
    Vector3 from, to;
    float duration = 2.0f, elapsed = 0.0f;
    bool forward = true;
    std::function<void(Vector3)> set;
    void Update(float dt) override {
        elapsed += dt;
        // Carrying the remainder over keeps the turns from drifting. One subtraction is enough
        // only while dt is no longer than duration; here a turn comes about every 120 frames.
        if (elapsed >= duration) {
            elapsed -= duration;
            forward = !forward;
        }
        float t = elapsed / duration;
        // The way back mirrors t before easing, so the value retraces the same curve and doesn't
        // jump at the turn. At elapsed 0.5 of 2, t is 0.25 going out and 0.75 coming back.
        if (!forward) t = 1.0f - t;
        const float e = EaseValue(Ease::OutQuad, t);
        set(from + (to - from) * e);
    }
};

// The loop calls the tweens directly and runs no Engine::Frame, so the engine's other frame work
// is in the manager's figures but not in this one.
void BM_Baseline_ObjectTweensFrame(benchmark::State& state) {
    std::vector<Transform*> ts = MakeObjects();
    std::vector<std::unique_ptr<ObjectTween>> tweens;
    for (int i = 0; i < kTweens; ++i) {
        auto m = std::make_unique<ObjectMove>();
        Transform* t = ts[i];
        m->from = t->localPosition();
        m->to = Vector3(float(i), 1.0f, 2.0f);
        m->set = [t](Vector3 v) { t->SetLocalPosition(v); };
        tweens.push_back(std::move(m));
    }
    for (auto _ : state)
        for (auto& tw : tweens) tw->Update(kFrame);
    Report(state);
    Engine::Reset();
}
BENCHMARK(BM_Baseline_ObjectTweensFrame);

}  // namespace
