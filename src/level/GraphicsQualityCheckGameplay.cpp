/*
 * On start, turns the device's memory and the level number into one far clip distance and gives it
 * to each camera that is set.
 */
#include "level/GraphicsQualityCheckGameplay.h"

#include <algorithm>
#include <array>

#include "level/GameControllerNEW.h"
#include "platform/core/Reflection.h"
#include "platform/device/SystemInfo.h"

namespace {
// The levels whose scenery is too heavy for a weak device at the usual distance.
constexpr std::array<int, 6> kVeryLowLevels = {1, 9, 12, 16, 17, 22};
}  // namespace

bool GraphicsQualityCheckGameplay::IsVeryLowLevel(int levelNo) {
    return std::find(kVeryLowLevels.begin(), kVeryLowLevels.end(), levelNo) != kVeryLowLevels.end();
}

// Below 2000 MB the level matters: level 9 gets 60, level 10 gets 100. From 2000 to 3000 inclusive
// the result is 180, above that 250.
float GraphicsQualityCheckGameplay::DrawDistance(int memoryMB, int levelNo) {
    if (memoryMB < 2000) return IsVeryLowLevel(levelNo) ? 60.0f : 100.0f;
    if (memoryMB <= 3000) return 180.0f;
    return 250.0f;
}

void GraphicsQualityCheckGameplay::Start() {
    // Without a controller the level counts as 0, which is not in the list.
    const int level = _gameManager ? _gameManager->levelNo : 0;
    isVeryLow = IsVeryLowLevel(level);
    const float far = DrawDistance(platform::SystemInfo::systemMemorySize(), level);
    for (const auto& cam : _mainCamera)
        if (cam) cam->lens.farClipPlane = far;
}

void GraphicsQualityCheckGameplay::Reflect(platform::ComponentBuilder<GraphicsQualityCheckGameplay>& r) {
    r.FIELD(_mainCamera);
    r.FIELD(_gameManager);
    r.FIELD(isVeryLow);
}
