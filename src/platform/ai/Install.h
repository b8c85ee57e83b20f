// Start-up of the AI behaviour package: the rig type.
#pragma once

namespace platform {

void InstallAI();

}  // namespace platform
