/*
 * Sets the first thirty map tweens by comparing each index with the stored selected level;
 * LevelCheck can be run again at any time, and empty entries are skipped.
 */
#include "menu/UnlockedLevelCheck.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "store/PlayerPrefsManager.h"

namespace {
constexpr size_t kCareerButtons = 30;
}

void UnlockedLevelCheck::Start() {
    LevelCheck();
}

void UnlockedLevelCheck::LevelCheck() {
    const size_t n = std::min(LevelButtons.size(), kCareerButtons);
    const int selected = PlayerPrefsManager::GetSelectedLevel();
    for (size_t j = 0; j < n; ++j)
        if (LevelButtons[j]) LevelButtons[j]->DOPause();
    for (size_t j = 0; j < n; ++j) {
        platform::TweenAnimation* anim = LevelButtons[j].get();
        if (!anim) continue;
        if (static_cast<int>(j) == selected) {
            anim->DOPlay();
        } else {
            // Restarting before the pause rewinds the tween, so a button that was selected earlier
            // does not freeze halfway through its motion.
            anim->DORestart();
            anim->DOPause();
        }
    }
}

void UnlockedLevelCheck::Reflect(platform::ComponentBuilder<UnlockedLevelCheck>& r) {
    r.FIELD(LevelButtons);
    r.METHOD(LevelCheck);
}
