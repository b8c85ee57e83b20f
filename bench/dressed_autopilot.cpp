// The dressed career missions 15-20 (build indices 16-21) played whole by the
// autopilot: the gate, the bollards, the warning zones, the bay sensor, the
// self-clearing drive and the car transporter, with their props blinking
// and spinning. Compare with mission_autopilot's BM_Mission2ByAutopilot, an
// undressed mission played the same way.
#include <benchmark/benchmark.h>

#include "AutopilotRun.h"

namespace {

void BM_DressedMissionByAutopilot(benchmark::State& state) {
    carpark::bench::BenchmarkAutopilot(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DressedMissionByAutopilot)->DenseRange(16, 21)->Unit(benchmark::kMillisecond);

}  // namespace
