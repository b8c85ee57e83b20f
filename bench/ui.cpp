// The event system's hit test of one touch against a screen of 500 UI
// elements (ten panels of 49 buttons each, every one an image), against the
// plain way of doing it: gather every graphic under the canvas, test each
// against its world corners and keep the last drawn. The allocation counter
// shows what one hit test allocates (the target is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Install.h"
#include "platform/ui/RectTransform.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counting replacements of the global allocation functions; GCC cannot see
// that malloc and free pair up through them once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace platform;

namespace {

constexpr int kPanels = 10;
constexpr int kButtonsPerPanel = 49;  // with the panels' own images: 500 graphics

struct Screenful {
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    Vector2 lastButton;  // centre of the topmost button, drawn last
};

Screenful Build() {
    Engine::Reset();
    InstallUI();
    Screen::SetResolution(1280, 720);
    Screenful s;
    GameObject* c = GameObject::New("Canvas");
    s.canvas = c->AddComponent<Canvas>();
    auto* scaler = c->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    c->AddComponent<GraphicRaycaster>();
    s.events = GameObject::New("EventSystem")->AddComponent<EventSystem>();
    for (int p = 0; p < kPanels; ++p) {
        GameObject* panel = GameObject::New("Panel" + std::to_string(p), c->transform());
        panel->AddComponent<Image>();
        auto* prt = static_cast<RectTransform*>(panel->transform());
        prt->SetAnchorMin({0, 0});
        prt->SetAnchorMax({1, 1});
        prt->SetSizeDelta({-20.0f * p, -20.0f * p});
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            GameObject* go = GameObject::New("Button" + std::to_string(b), panel->transform());
            go->AddComponent<Image>();
            go->AddComponent<Button>();
            auto* rt = static_cast<RectTransform*>(go->transform());
            rt->SetSizeDelta({60, 40});
            rt->SetAnchoredPosition({-300.0f + 85.0f * static_cast<float>(b % 7),
                                     -200.0f + 60.0f * static_cast<float>(b / 7)});
        }
    }
    Engine::Frame(1.0f / 60.0f);
    const float scale = s.canvas->scaleFactor();
    s.lastButton = {640.0f + (-300.0f + 85.0f * 6) * scale, 360.0f + (-200.0f + 60.0f * 6) * scale};
    return s;
}

void BM_EventSystemHitTest500(benchmark::State& state) {
    Screenful s = Build();
    PointerEventData touch(s.events);
    touch.position = s.lastButton;
    std::vector<RaycastResult> results;
    s.events->RaycastAll(touch, results);
    if (results.empty() || results.front().gameObject->name != "Button48") {
        state.SkipWithError("the hit test missed the topmost button");
        return;
    }
    const long before = gAllocations.load();
    for (auto _ : state) {
        s.events->RaycastAll(touch, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(BM_EventSystemHitTest500);

// Gather the graphics, test each by its world corners, keep the last hit.
void BM_Baseline_NaiveHitTest500(benchmark::State& state) {
    Screenful s = Build();
    const Vector2 p = s.lastButton;
    GameObject* hit = nullptr;
    for (auto _ : state) {
        hit = nullptr;
        std::vector<Graphic*> all = s.canvas->GetComponentsInChildren<Graphic>();
        for (Graphic* g : all) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            const auto c = g->rectTransform()->worldCorners();
            if (p.x >= c[0].x && p.x < c[2].x && p.y >= c[0].y && p.y < c[2].y)
                hit = g->gameObject();
        }
        benchmark::DoNotOptimize(hit);
    }
    if (!hit || hit->name != "Button48")
        state.SkipWithError("the baseline missed the topmost button");
    Engine::Reset();
}
BENCHMARK(BM_Baseline_NaiveHitTest500);

// A whole frame with one finger held on a button: input state, the canvas
// layout pass over the 500 elements, hit test, event delivery and the
// control looks (nothing else runs in this scene).
void BM_FrameOneHeldTouch500(benchmark::State& state) {
    Screenful s = Build();
    Input::SimulateTouch(0, TouchPhase::Began, s.lastButton);
    Engine::Frame(1.0f / 60.0f);
    const long before = gAllocations.load();
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(BM_FrameOneHeldTouch500);

}  // namespace
