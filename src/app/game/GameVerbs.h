// Runner actions that play the game as a player would: taps on UI objects,
// keys, presses and releases of on-screen controls, and a watch line of the
// level controller.
#pragma once

#include "app/game/ScriptRunner.h"

namespace carpark::script {

void AddGameVerbs(ScriptRunner& runner);
// One line with the level controller's state and timer label, or "" when the
// scene has no level controller.
std::string LevelWatchLine();

}  // namespace carpark::script
