// Frame time of career mission 1 (build index 2) in the desktop window at
// 1280 x 720 under software GL (Mesa llvmpipe) in a virtual X display this
// benchmark starts itself, split into game logic, physics, drawing (with the
// GL work finished inside it) and presenting. The car is started and driven
// as a player would. Beside it, the same frames headless (no window, no
// drawing): the floor of the game's own work. And the level with the most
// renderers of all the build has, found by loading each.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../tests/desktop/XvfbDisplay.h"
#include "AutopilotRun.h"
#include "Levels.h"
#include "app/desktop/DesktopApp.h"
#include "app/game/Game.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Input.h"
#include "platform/vehiclekit/MobileInput.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 900;  // 15 s of play

void SetGas(bool on) {
    for (MobileInput* m : GameObject::FindObjectsOfType<MobileInput>())
        if (m->buttonType == MobileButtonType::Gas) on ? m->Press() : m->Release();
}

// Opens the window on `scene` in the display and plays 2 s (past loading,
// engine on, first fonts and meshes); false, with the benchmark skipped,
// when either cannot start.
bool OpenWindow(benchmark::State& state, XvfbDisplay& display, carpark::desktop::DesktopApp& app,
                int scene, const char* dataName, std::vector<std::string> input = {}) {
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    carpark::desktop::DesktopOptions o;
    o.scene = scene;
    o.fixedDt = kDt;
    o.mute = true;
    o.fresh = true;
    o.dataDir = std::string("/tmp/") + dataName + "-" + std::to_string(::getpid());
    o.input = std::move(input);
    if (!app.Open(o, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    app.SetSyncedTimings(true);
    while (Time::unscaledTime < 2.0f) app.Step();
    return true;
}

// The level at `scene`, its car started and driven forward for 2 s, at
// the quality level `quality` (the benchmark's argument when negative).
void DrivenFrames(benchmark::State& state, int scene, int quality = -1) {
    XvfbDisplay display;
    carpark::desktop::DesktopApp app;
    if (!OpenWindow(state, display, app, scene, "carpark-bench-desktop",
                    {"1.2 tap LevelUI/Canvas/HUD/EngineBtn", "2.5 key Up down", "4.5 key Up up"}))
        return;
    QualitySettings::SetQualityLevel(quality >= 0 ? quality : static_cast<int>(state.range(0)));
    double frame = 0, logic = 0, physics = 0, draw = 0, present = 0, calls = 0, tris = 0, ui = 0;
    double shadowCalls = 0;
    for (auto _ : state) {
        app.Step();
        const auto& t = app.timings();
        frame += t.frame, logic += t.logic(), physics += t.physics, draw += t.draw,
            present += t.present;
        calls += app.renderStats().drawCalls, tris += app.renderStats().triangles,
            ui += app.uiItemsDrawn(), shadowCalls += app.renderStats().shadowCalls;
    }
    using C = benchmark::Counter;
    state.counters["frame_ms"] = C(frame, C::kAvgIterations);
    state.counters["logic_ms"] = C(logic, C::kAvgIterations);
    state.counters["physics_ms"] = C(physics, C::kAvgIterations);
    state.counters["draw_ms"] = C(draw, C::kAvgIterations);
    state.counters["present_ms"] = C(present, C::kAvgIterations);
    state.counters["draw_calls"] = C(calls, C::kAvgIterations);
    state.counters["triangles"] = C(tris, C::kAvgIterations);
    state.counters["ui_items"] = C(ui, C::kAvgIterations);
    state.counters["shadow_calls"] = C(shadowCalls, C::kAvgIterations);
    app.Close();
}

void BM_DesktopFrame_Mission1(benchmark::State& state) { DrivenFrames(state, 2); }
// The argument is the quality level: none draws shadows at 0; 1 and 2 draw
// the cars' within 40 and 70 units.
BENCHMARK(BM_DesktopFrame_Mission1)->Arg(0)->Arg(1)->Arg(2)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// Obstacle mission 13 (build index 66), the course with the most obstacles:
// eighteen cones of eight parts each down a narrow lane.
void BM_DesktopFrame_ObstacleMission13(benchmark::State& state) { DrivenFrames(state, 66); }
BENCHMARK(BM_DesktopFrame_ObstacleMission13)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The level with the most to draw, whichever it is in the build: every
// level is loaded headless first and its renderers counted (level,
// environment and car), then the window plays the one with the most, as
// above. Its build index is the counter "level".
int MostRenderersLevel() {
    carpark::bench::FreshGame();
    int best = -1, most = -1;
    for (int index : carpark::bench::BuiltLevels()) {
        carpark::bench::FreshGame();
        if (!SceneManager::LoadSceneNow(index)) continue;
        Engine::Frame(kDt);
        if (const int n = carpark::bench::RenderersShown(); n > most) most = n, best = index;
    }
    Engine::Reset();
    return best;
}

void BM_DesktopFrame_MostRenderers(benchmark::State& state) {
    static const int level = MostRenderersLevel();
    if (level < 0) {
        state.SkipWithError("no level loaded");
        return;
    }
    DrivenFrames(state, level);
    state.counters["level"] = level;
}
BENCHMARK(BM_DesktopFrame_MostRenderers)->Arg(1)->Arg(2)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The busiest late career missions at quality level 1, by build index:
// 24 (mission 23, nav-mesh traffic and parked cars), 25 (mission 24, the
// taxi run's figures), 30 (mission 29, traffic, speed aids and a walled
// bay) and 31 (mission 30, the transporter and the rear mirror).
void BM_DesktopFrame_LateCareer(benchmark::State& state) { DrivenFrames(state, static_cast<int>(state.range(0)), 1); }
BENCHMARK(BM_DesktopFrame_LateCareer)->Arg(24)->Arg(25)->Arg(30)->Arg(31)->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

// Career mission 3 (build index 4) standing still after its start, with its
// rear mirror shown (argument 1) and hidden (0): what the mirror's extra
// scene pass costs a frame (its reflection drawn into the frame in place).
void BM_DesktopFrame_Mission3Mirror(benchmark::State& state) {
    XvfbDisplay display;
    carpark::desktop::DesktopApp app;
    if (!OpenWindow(state, display, app, 4, "carpark-bench-mirror")) return;
    if (GameObject* mirror = GameObject::Find("Main Camera/RearMirror"))
        mirror->SetActive(state.range(0) != 0);
    for (int i = 0; i < 10; ++i) app.Step();
    using C = benchmark::Counter;
    double frame = 0, draw = 0, cameras = 0, calls = 0;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    // CPU of the whole process, the rasteriser's threads with it: the work a
    // frame takes, whatever else the machine runs.
    const auto processMs = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
    };
    const double cpu0 = processMs();
    for (auto _ : state) {
        app.Step();
        frame += app.timings().frame, draw += app.timings().draw;
        cameras += app.renderStats().cameras, calls += app.renderStats().drawCalls;
        frames.push_back(app.timings().frame);
    }
    state.counters["process_cpu_ms"] = C(processMs() - cpu0, C::kAvgIterations);
    // The median frame too: on a shared machine the mean takes in others' spikes.
    if (!frames.empty()) {
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        state.counters["frame_median_ms"] = frames[frames.size() / 2];
    }
    state.counters["frame_ms"] = C(frame, C::kAvgIterations);
    state.counters["draw_ms"] = C(draw, C::kAvgIterations);
    state.counters["scene_passes"] = C(cameras, C::kAvgIterations);
    state.counters["draw_calls"] = C(calls, C::kAvgIterations);
    app.Close();
}
BENCHMARK(BM_DesktopFrame_Mission3Mirror)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame_Mission1(benchmark::State& state) {
    carpark::RegisterGame();
    StartupOptions so;
    so.memoryStore = true;
    Startup(so);
    if (!SceneManager::LoadSceneNow(2)) {
        state.SkipWithError("mission 1 did not load");
        return;
    }
    Engine::SetHeadlessDelta(kDt);
    Engine::Advance(1.2f);
    Input::TapObject("LevelUI/Canvas/HUD/EngineBtn");
    Engine::Advance(0.8f);
    int frame = 0;
    for (auto _ : state) {
        // The same drive as above: gas from 2.5 s to 4.5 s of play.
        const float t = 2.0f + frame++ * kDt;
        if (std::abs(t - 2.5f) < kDt / 2) SetGas(true);
        if (std::abs(t - 4.5f) < kDt / 2) SetGas(false);
        Engine::Frame(kDt);
    }
    Shutdown();
}
BENCHMARK(BM_HeadlessFrame_Mission1)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// Mission 3 headless, its mirror shown (1) and hidden (0): a run without a
// window draws no reflection, so the two should cost the same.
void BM_HeadlessFrame_Mission3Mirror(benchmark::State& state) {
    carpark::RegisterGame();
    StartupOptions so;
    so.memoryStore = true;
    Startup(so);
    if (!SceneManager::LoadSceneNow(4)) {
        state.SkipWithError("mission 3 did not load");
        return;
    }
    Engine::SetHeadlessDelta(kDt);
    Engine::Advance(2.0f);
    if (GameObject* mirror = GameObject::Find("Main Camera/RearMirror"))
        mirror->SetActive(state.range(0) != 0);
    for (auto _ : state) Engine::Frame(kDt);
    Shutdown();
}
BENCHMARK(BM_HeadlessFrame_Mission3Mirror)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
