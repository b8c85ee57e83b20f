// The whole game for a front end: every engine folder and every game folder
// registered, in the order they build on each other.
#pragma once

namespace carpark {

// Safe to call again (tests call it after Engine::Reset()).
void RegisterGame();

}  // namespace carpark
