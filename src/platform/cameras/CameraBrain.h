// Sits on a Camera and shows the best virtual camera through it: every
// LateUpdate it picks the highest-priority enabled virtual camera of an
// active object whose layer the camera draws (ties: the most recently enabled
// or raised), and copies its pose and lens (field of view, orthographic size,
// near and far planes) into the camera. A change of camera blends over
// defaultBlend (0 s or Cut = at once) from what the camera showed.
#pragma once

#include <optional>
#include <vector>

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"

namespace platform {

class Camera;

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct BlendDefinition {
    CARPARK_REFLECT_RECORD(BlendDefinition, "BlendDefinition");
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds
    // Weight of the new camera at fraction t (0..1) of the blend.
    float Evaluate(float t) const;
};

class CameraBrain : public Behaviour {
public:
    CARPARK_REFLECT(CameraBrain);

    BlendDefinition defaultBlend;
    // True: blends and damping run on unscaled time (go on while paused).
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blend_.has_value(); }
    // 0..1 through the running blend (1 when none).
    float BlendProgress() const;
    Camera* OutputCamera() const;

    // The camera this brain would show now.
    VirtualCamera* ChooseVirtualCamera() const;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    static bool IsLiveInAnyBrain(const VirtualCamera* vcam);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        LensSettings lens;
    };
    struct Blend {
        Pose from;                      // what was shown when the blend began
        Ref<VirtualCamera> fromCamera;  // followed live while it stays enabled
        float duration = 0.0f;
        float elapsed = 0.0f;
    };
    static Pose PoseOf(VirtualCamera& v);
    Pose CurrentOutput() const;
    void Apply(const Pose& p);

    Ref<VirtualCamera> active_;
    std::optional<Blend> blend_;
    int lastShownFrame_ = -10;
    // The cameras updated this frame; kept for its storage.
    std::vector<Ref<VirtualCamera>> updating_;
    EnabledList<CameraBrain>::Membership listing_;
};

}  // namespace platform
