// Reading a runner script: lines in time order and lines in reverse order,
// each a whole script parsed from text. Reading is linear in the number of
// lines (the Complexity line of each says so).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/game/ScriptRunner.h"

using carpark::script::RunState;
using carpark::script::ScriptRunner;

namespace {

std::string Script(int lines, bool reversed) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        const int t = reversed ? lines - i : i;
        text += std::to_string(t * 0.01) + " mark \"line " + std::to_string(i) + "\"\n";
    }
    return text;
}

void Parse(benchmark::State& state, bool reversed) {
    const int lines = static_cast<int>(state.range(0));
    const std::string text = Script(lines, reversed);
    for (auto _ : state) {
        ScriptRunner runner;
        runner.AddVerb("mark", [](const std::vector<std::string>&, RunState&, std::string&) {
            return true;
        });
        std::string error;
        if (!runner.Parse(text, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(runner.actions().data());
    }
    state.SetComplexityN(lines);
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ScriptParseInOrder(benchmark::State& state) { Parse(state, false); }
void BM_ScriptParseReversed(benchmark::State& state) { Parse(state, true); }

BENCHMARK(BM_ScriptParseInOrder)->RangeMultiplier(4)->Range(500, 32000)->Complexity();
BENCHMARK(BM_ScriptParseReversed)->RangeMultiplier(4)->Range(500, 32000)->Complexity();

}  // namespace
