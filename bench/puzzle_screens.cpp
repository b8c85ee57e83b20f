// Puzzle screen figures: the level editor's solvability answer (the check it
// runs off the main thread) on the hardest shipped level and on a large empty
// board, and opening the puzzle scene (build index 121) with a fresh store
// until its first frame has run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/sdk/SdkSimulators.h"
#include "puzzle/LevelEditor.h"
#include "puzzle/solver/LevelBands.h"

using namespace platform;
using namespace Velkor_slidebox;

namespace {

// The last level of the last file: the most moves of all shipped levels.
SolverLevel HardestShipped(int& moves) {
    std::ifstream in(ContentRoot() + "/resources/slidebox/" + std::to_string(kLevelFiles - 1) + ".txt");
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    SolverLevel level;
    SolverLevel::Parse(last, level);
    moves = Solve(level).moves;
    return level;
}

void BM_EditorAnswerHardestShippedLevel(benchmark::State& state) {
    int moves = 0;
    const SolverLevel level = HardestShipped(moves);
    for (auto _ : state) {
        SolveResult r = LevelEditor::checkLevel(level);
        if (r.moves != moves) state.SkipWithError("the editor's answer differs from the solver's");
        benchmark::DoNotOptimize(r);
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_EditorAnswerHardestShippedLevel)->Unit(benchmark::kMillisecond);

// The largest board the editor makes, with the start block alone on it.
void BM_EditorAnswerTwentyByTwenty(benchmark::State& state) {
    SolverLevel level;
    level.w = level.h = 20;
    level.exitX = 20;
    level.exitY = 10;
    level.blocks = {{0, 10, 2, 1}, {5, 8, 1, 3}, {9, 10, 1, 2}, {12, 0, 1, 3}};
    for (auto _ : state) benchmark::DoNotOptimize(LevelEditor::checkLevel(level));
}
BENCHMARK(BM_EditorAnswerTwentyByTwenty)->Unit(benchmark::kMillisecond);

void BM_PuzzleSceneLoadToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        sdk::SdkSimulators::Reset();
        Engine::Reset();
        carpark::RegisterGame();
        PlayerPrefs::DeleteAll();
        Screen::SetResolution(1280, 720);
        state.ResumeTiming();
        if (!SceneManager::LoadSceneNow(121)) state.SkipWithError("the puzzle scene did not load");
        Engine::Frame(1.0f / 60.0f);
    }
    state.counters["objects"] =
        static_cast<double>(GameObject::FindObjectsOfType<Transform>(true).size());
    Engine::Reset();
}
BENCHMARK(BM_PuzzleSceneLoadToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
