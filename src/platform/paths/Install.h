// Start-up of the waypoint path package: the path follower type.
#pragma once

namespace platform {

void InstallPaths();

}  // namespace platform
