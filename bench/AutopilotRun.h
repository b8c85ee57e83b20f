// A whole level played headless by the autopilot on the 60 Hz clock, from
// the scene load to the result line, and the peak memory of the process:
// what the autopilot benchmarks share.
#pragma once

#include <sys/resource.h>

#include "app/game/Autopilot.h"
#include "app/game/LevelReport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace carpark::bench {

constexpr float kDt = 1.0f / 60.0f;

struct AutopilotRun {
    double gameSeconds = 0.0;
    bool cleared = false;
};

inline AutopilotRun PlayByAutopilot(int buildIndex, float limitSeconds = 150.0f) {
    platform::SceneManager::LoadSceneNow(buildIndex);
    carpark::Autopilot pilot;
    int frames = 0;
    const int limit = static_cast<int>(limitSeconds * 60.0f);
    while (pilot.phase() != carpark::Autopilot::Phase::Finished && frames < limit) {
        pilot.Step();
        platform::Engine::Frame(kDt);
        ++frames;
    }
    return {frames * kDt, carpark::LevelResultLine().rfind("cleared", 0) == 0};
}

inline double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace carpark::bench
