// A camera pose and lens that a CameraBrain can show. The highest Priority
// among enabled virtual cameras of active objects is shown; on a tie the
// most recently enabled or raised one wins.
//
// Body: with a Follow target the camera keeps `followOffset` from it (in
// the target's frame per bindingMode), closing the gap per axis over about
// `damping` seconds. Aim: with a LookAt target it turns to face it (over
// `aimDamping` seconds; 0 = at once). Without targets it stays where its
// transform is. The result is written into the camera's own transform.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

struct LensSettings {
    CARPARK_REFLECT_RECORD(LensSettings, "LensSettings");
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

enum class BindingMode { WorldSpace, LockToTarget, LockToTargetWithWorldUp };

class VirtualCamera : public Behaviour {
public:
    CARPARK_REFLECT(VirtualCamera);

    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    LensSettings lens;

    Vector3 followOffset = Vector3(0, 0, -10);
    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    Vector3 damping = Vector3(1, 1, 1);  // seconds, per axis of the binding frame
    float aimDamping = 0.0f;
    // False: the next update jumps to the target instead of damping
    // (set on enable, and by code that teleports a target).
    bool previousStateIsValid = false;

    // Moves the camera towards its targets; once per frame (later calls in
    // the same frame do nothing). Called by the brain.
    void UpdateCameraState(float deltaTime);
    // Shown, or blended from or into, by some brain now.
    bool isLive() const;
    // Higher = more recently enabled or raised.
    uint64_t activationStamp() const { return stamp_; }

    // Enabled virtual cameras of active objects.
    static const std::vector<VirtualCamera*>& All();
    // Notes raised priorities (a raise counts as a fresh activation for ties).
    static void RefreshPriorities();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t stamp_ = 0;
    int seenPriority_ = 10;
    int lastUpdateFrame_ = -1;
    EnabledList<VirtualCamera>::Membership listing_;
};

}  // namespace platform
