/*
 * Builds the one-line result of a finished level from what the scene's controllers hold.
 * LevelResultLine asks OneTouchResultLine first and falls back to the driving level's controller
 * when that returns an empty string; an empty result overall means nothing has ended yet. Both
 * read the coin total from PlayerPrefsManager at the moment of the call, so the line shows the
 * balance as it stands then.
 */
#include "app/game/LevelReport.h"

#include <cstdio>

#include "level/GameControllerNEW.h"
#include "level/StarSystem.h"
#include "onetouch/OTD_GameController.h"
#include "onetouch/OTD_LevelController.h"
#include "store/OTD_PlayerPrefsManager.h"
#include "platform/core/GameObject.h"
#include "race/CarRankingScript.h"
#include "race/RacingFinish.h"
#include "store/PlayerPrefsManager.h"

using namespace platform;

namespace carpark {

namespace {

std::string OneTouchResultLine() {
    auto* gc = GameObject::FindObjectOfType<OTD_GameController>(true);
    if (!gc || gc->result() == OTD_GameController::Result::None) return "";
    const auto* container = GameObject::FindObjectOfType<OTD_LevelController>(true);
    // The container turns the selected level into its index; without one the selected number
    // serves as the index. The text counts from 1, so index 4 prints as level 5.
    const int index = container ? container->LevelIndexFor(OTD_PlayerPrefsManager::GetSelectedLevel())
                                : OTD_PlayerPrefsManager::GetSelectedLevel();
    // Three hits stand in when the controller has no current level.
    const int allowed = gc->currentLevel ? gc->currentLevel->hitsAllowed : 3;
    char buf[160];
    if (gc->result() == OTD_GameController::Result::Cleared)
        std::snprintf(buf, sizeof buf, "cleared one-touch level %d with %d of %d hits, +%d coins, %d coins",
                      index + 1, gc->hitsSoFar, allowed, OTD_GameController::kClearCoins,
                      PlayerPrefsManager::GetCoinsAmount());
    else
        std::snprintf(buf, sizeof buf, "failed one-touch level %d after %d of %d hits, %d coins", index + 1,
                      gc->hitsSoFar, allowed, PlayerPrefsManager::GetCoinsAmount());
    return buf;
}

}  // namespace

std::string LevelResultLine() {
    if (std::string line = OneTouchResultLine(); !line.empty()) return line;
    auto* gc = GameObject::FindObjectOfType<GameControllerNEW>(true);
    if (!gc || (!gc->levelFinished && !gc->levelfailed)) return "";
    const float allowed = static_cast<float>(gc->levelTimer);
    // presentLevelTimer is the time left, so the time taken is the difference: a 90 s level with
    // 68.6 s left took 21.4 s.
    const float taken = allowed - gc->presentLevelTimer;
    char buf[160];
    // Cleared is tested first, so it wins if both flags are set.
    if (gc->levelFinished) {
        const int stars = gc->_StarSystem ? gc->_StarSystem->starsEarned() : 0;
        std::snprintf(buf, sizeof buf, "cleared level %d in %s (%.1f s of %.0f s), %d star%s, +%d coins, %d coins",
                      gc->levelNo, GameControllerNEW::TimeText(taken).c_str(), static_cast<double>(taken),
                      static_cast<double>(allowed), stars, stars == 1 ? "" : "s", gc->cashReward,
                      PlayerPrefsManager::GetCoinsAmount());
        // A race tells the player's place at the finish.
        if (const auto* finish = GameObject::FindObjectOfType<RacingFinish>(true); finish && finish->place() > 0)
            return std::string(buf) + ", " + CarRankingScript::Ordinal(finish->place()) + " of " +
                   std::to_string(finish->entrants()) + " in the race";
    } else {
        std::snprintf(buf, sizeof buf, "failed level %d after %s (%.1f s of %.0f s), %d coins", gc->levelNo,
                      GameControllerNEW::TimeText(taken).c_str(), static_cast<double>(taken),
                      static_cast<double>(allowed), PlayerPrefsManager::GetCoinsAmount());
    }
    return buf;
}

}  // namespace carpark
