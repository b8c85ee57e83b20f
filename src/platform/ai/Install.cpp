/*
 * Installs the paths package, then registers the rig that drives along its splines.
 */
#include "platform/ai/Install.h"

#include "platform/ai/AIRig.h"
#include "platform/core/Reflection.h"
#include "platform/paths/Install.h"

namespace platform {

void InstallAI() {
    InstallPaths();
    RegisterTypes<AIRig>();
}

}  // namespace platform
