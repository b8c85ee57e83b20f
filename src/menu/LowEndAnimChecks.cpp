/*
 * Ends the tween on its own object when either the stored low-end mark or the memory size calls
 * for it.
 */
#include "menu/LowEndAnimChecks.h"

#include "platform/core/Reflection.h"
#include "platform/device/SystemInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenAnimation.h"
#include "store/StoreKeys.h"

namespace {
constexpr int kLowEndMemoryMB = 1024;
}  // namespace

void LowEndAnimChecks::Start() {
    using platform::PlayerPrefs;
    const bool smallMemory = platform::SystemInfo::systemMemorySize() <= kLowEndMemoryMB;
    if (PlayerPrefs::GetInt(StoreKeys::LowEndDevice) != 1 && !smallMemory) return;
    // Only small memory writes the mark, so that later readers of the key see it too.
    if (smallMemory) PlayerPrefs::SetInt(StoreKeys::LowEndDevice, 1);
    if (auto* anim = GetComponent<platform::TweenAnimation>()) {
        anim->SetLoops(1);
        anim->DOKill();  // stops where it is
    }
}

void LowEndAnimChecks::Reflect(platform::ComponentBuilder<LowEndAnimChecks>&) {}
