// Start-up of the tween package: registers TweenAnimation and the enums it
// reads by name, and drives the tweens from the engine's tween phase.
#pragma once

namespace platform {

// Safe to call more than once; the hooks are added once.
void InstallTweens();

}  // namespace platform
