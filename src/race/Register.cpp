/*
 * Registers the race components with the platform and adds a reset hook that clears the ranking
 * manager's static pointer.
 */
#include "race/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "race/CarRankingScript.h"
#include "race/CheckPointDetectionScript.h"
#include "race/Countdown.h"
#include "race/RaceStart.h"
#include "race/RacingFinish.h"
#include "race/RankingManagerScript.h"
#include "race/RaceEntry.h"
#include "race/ScreenLabel.h"

void RegisterRaceTypes() {
    platform::RegisterTypes<CarRankingScript, CheckPointDetectionScript, RankingManagerScript, Countdown, RaceStart,
                            RacingFinish>();
    platform::RegisterTypes<ScreenLabel, RaceEntry>();
    static bool hooked = false;
    // The types register on each call, but the hook is added once; repeated calls would otherwise
    // pile up copies.
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook([] { RankingManagerScript::instance = nullptr; });
    }
}
