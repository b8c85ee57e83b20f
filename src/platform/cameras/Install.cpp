/*
 * Registers the value names of the camera enums, in declaration order, and then the camera record
 * and component types with the reflection system.
 */
#include "platform/cameras/Install.h"

#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"

namespace platform {

void InstallCameras() {
    platform::EnumNames<BindingMode>("WorldSpace LockToTarget LockToTargetWithWorldUp");
    platform::EnumNames<BlendStyle>("Cut EaseInOut EaseIn EaseOut HardIn HardOut Linear");
    platform::RegisterTypes<LensSettings, BlendDefinition, VirtualCamera, CameraBrain>();
}

}  // namespace platform
