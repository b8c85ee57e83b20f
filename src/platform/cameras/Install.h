// Start-up of the cameras folder: VirtualCamera and CameraBrain with their
// records. Safe to call more than once.
#pragma once

namespace platform {

void InstallCameras();

}  // namespace platform
