#include "platform/cameras/Install.h"

#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"

namespace platform {

void InstallCameras() {
    TypeRegistry::Enum<BindingMode>(
        {{"WorldSpace", BindingMode::WorldSpace},
         {"LockToTarget", BindingMode::LockToTarget},
         {"LockToTargetWithWorldUp", BindingMode::LockToTargetWithWorldUp}});
    TypeRegistry::Enum<BlendStyle>({{"Cut", BlendStyle::Cut},
                                    {"EaseInOut", BlendStyle::EaseInOut},
                                    {"EaseIn", BlendStyle::EaseIn},
                                    {"EaseOut", BlendStyle::EaseOut},
                                    {"HardIn", BlendStyle::HardIn},
                                    {"HardOut", BlendStyle::HardOut},
                                    {"Linear", BlendStyle::Linear}});
    TypeRegistry::Record<LensSettings>("LensSettings")
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
    TypeRegistry::Record<BlendDefinition>("BlendDefinition")
        .Field("style", &BlendDefinition::style)
        .Field("time", &BlendDefinition::time);
    TypeRegistry::Register<VirtualCamera>("VirtualCamera")
        .Field("Priority", &VirtualCamera::Priority)
        .Field("Follow", &VirtualCamera::Follow)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("lens", &VirtualCamera::lens)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("bindingMode", &VirtualCamera::bindingMode)
        .Field("damping", &VirtualCamera::damping)
        .Field("aimDamping", &VirtualCamera::aimDamping);
    TypeRegistry::Register<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

}  // namespace platform
