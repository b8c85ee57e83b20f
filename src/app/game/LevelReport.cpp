#include "app/game/LevelReport.h"

#include <cstdio>

#include "level/GameControllerNEW.h"
#include "level/StarSystem.h"
#include "platform/core/GameObject.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

namespace carpark {

std::string LevelResultLine() {
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>(true);
    if (!gc || (!gc->levelFinished && !gc->levelfailed)) return "";
    const float allowed = static_cast<float>(gc->levelTimer);
    const float taken = allowed - gc->presentLevelTimer;
    char buf[160];
    if (gc->levelFinished) {
        const int stars = gc->_StarSystem ? gc->_StarSystem->starsEarned() : 0;
        std::snprintf(buf, sizeof buf, "cleared level %d in %s (%.1f s of %.0f s), %d star%s, +%d coins, %d coins",
                      gc->levelNo, GameControllerNEW::TimeText(taken).c_str(), static_cast<double>(taken),
                      static_cast<double>(allowed), stars, stars == 1 ? "" : "s", gc->cashReward,
                      PlayerPrefsManager::GetCoinsAmount());
    } else {
        std::snprintf(buf, sizeof buf, "failed level %d after %s (%.1f s of %.0f s), %d coins", gc->levelNo,
                      GameControllerNEW::TimeText(taken).c_str(), static_cast<double>(taken),
                      static_cast<double>(allowed), PlayerPrefsManager::GetCoinsAmount());
    }
    return buf;
}

}  // namespace carpark
