/*
 * Makes one memory test at start and derives the stored level, the engine level and the camera's
 * far plane from it, so the three agree.
 */
#include "menu/GraphicsQualityCheckMenu.h"

#include "menu/MainMenuNEW.h"
#include "platform/core/Reflection.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/QualitySettings.h"
#include "store/PlayerPrefsManager.h"

namespace {
// Below this much memory the menu runs at the low quality level.
constexpr int kFullQualityMemoryMB = 2000;
constexpr float kLowDrawDistance = 70.0f;
constexpr float kFullDrawDistance = 150.0f;
}  // namespace

void GraphicsQualityCheckMenu::Start() {
    // The limit itself counts as full quality: 2000 MB gives level 1 and distance 150, 1999 MB
    // gives level 0 and 70.
    const bool low = platform::SystemInfo::systemMemorySize() < kFullQualityMemoryMB;
    const int level = low ? 0 : 1;
    PlayerPrefsManager::SetGraphics(level);
    platform::QualitySettings::SetQualityLevel(level);
    if (_mainCamera) _mainCamera->farClipPlane = low ? kLowDrawDistance : kFullDrawDistance;
}

void GraphicsQualityCheckMenu::Reflect(platform::ComponentBuilder<GraphicsQualityCheckMenu>& r) {
    r.FIELD(_mainMenu);
    r.FIELD(_mainCamera);
}
