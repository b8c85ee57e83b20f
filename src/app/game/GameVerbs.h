// Runner actions that play the game as a player would: taps on UI objects,
// keys (through the runner's DrivingKeys, so that they drive as on the
// desktop), presses and releases of on-screen controls, and a watch line of
// the level controller.
#pragma once

#include "app/game/DrivingKeys.h"
#include "app/game/ScriptRunner.h"

namespace carpark::script {

// `keys` must outlive the runner.
void AddGameVerbs(ScriptRunner& runner, DrivingKeys& keys);
// One line with the level controller's state and timer label, or "" when the
// scene has no level controller.
std::string LevelWatchLine();
// The exact pose of every active rigidbody and of the main camera, a line
// each, in hexadecimal floats: two runs that print the same lines simulated
// the same frames bit for bit.
std::string PoseTraceLines();

}  // namespace carpark::script
