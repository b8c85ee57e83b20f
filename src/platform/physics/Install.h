// Start-up of the physics folder: the 3D and 2D component types, the fixed
// step hooks and the resets of the physics settings. Safe to call more than once.
#pragma once

namespace platform {

void InstallPhysics();

}  // namespace platform
