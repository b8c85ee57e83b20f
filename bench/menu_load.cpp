// Menu scene figures: opening the menu (build index 1) with a fresh store
// until its first frame has run (the controller's whole start-up): warm,
// with the assets and parsed prefabs of earlier loads kept (after an engine
// reset, and as on a return from a level without one), and cold, with none
// kept as on the way in from boot; beside it the baselines, reading and
// parsing the scene file alone and building its objects without placing
// them in a scene.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkSimulators.h"

using namespace platform;

namespace {

const char* const kMenuFile = "scenes/menu/Menu.json";

void Fresh() {
    sdk::SdkSimulators::Reset();
    Engine::Reset();
    carpark::RegisterGame();
    PlayerPrefs::DeleteAll();
}

std::string ReadMenuFile() {
    std::ifstream in(ContentRoot() + "/" + kMenuFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void OpenMenu(benchmark::State& state) {
    if (!SceneManager::LoadSceneNow(1)) state.SkipWithError("the menu scene did not load");
    Engine::Frame(1.0f / 60.0f);
}

void BM_MenuLoadToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        state.ResumeTiming();
        OpenMenu(state);
    }
    state.counters["objects"] =
        static_cast<double>(GameObject::FindObjectsOfType<Transform>(true).size());
    Engine::Reset();
}
BENCHMARK(BM_MenuLoadToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MenuLoadToFirstFrameNoAssetsCached(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        Resources::UnloadUnusedAssets();
        state.ResumeTiming();
        OpenMenu(state);
    }
    Engine::Reset();
}
BENCHMARK(BM_MenuLoadToFirstFrameNoAssetsCached)->Unit(benchmark::kMillisecond);

// Back to the menu from the menu, as from a level: one single load, no reset.
void BM_MenuReloadToFirstFrame(benchmark::State& state) {
    Fresh();
    OpenMenu(state);
    for (auto _ : state) OpenMenu(state);
    Engine::Reset();
}
BENCHMARK(BM_MenuReloadToFirstFrame)->Unit(benchmark::kMillisecond);

// Baseline: the text of the scene file read and parsed, nothing built;
// as the loader reads it and as a general JSON tree.
void BM_MenuFileReadAndParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        JsonDocument doc = SceneLoader::ParseFile(ContentRoot() + "/" + kMenuFile, kMenuFile);
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(ReadMenuFile().size());
}
BENCHMARK(BM_MenuFileReadAndParseOnly)->Unit(benchmark::kMillisecond);

void BM_MenuFileReadAndParseOnly_Nlohmann(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(ReadMenuFile());
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(ReadMenuFile().size());
}
BENCHMARK(BM_MenuFileReadAndParseOnly_Nlohmann)->Unit(benchmark::kMillisecond);

// Baseline: the parsed file turned into object trees outside every scene
// (components made and filled, references resolved), nothing woken.
void BM_MenuObjectsBuiltOnly(benchmark::State& state) {
    Fresh();
    const JsonDocument doc = JsonDocument::Parse(ReadMenuFile());
    for (auto _ : state) {
        SceneLoader loader(kMenuFile);
        auto roots = loader.ReadScene(doc.root());
        benchmark::DoNotOptimize(roots);
    }
    Engine::Reset();
}
BENCHMARK(BM_MenuObjectsBuiltOnly)->Unit(benchmark::kMillisecond);

}  // namespace
