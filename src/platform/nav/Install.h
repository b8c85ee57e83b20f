// Start-up of the nav-mesh package: the agent type, the crowd's fixed-step
// hook and the mesh's resets.
#pragma once

namespace platform {

void InstallNav();

}  // namespace platform
