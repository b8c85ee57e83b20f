/*
 * The timer from Start and the manual call both end in Lower, which does nothing if the object has
 * no virtual camera.
 */
#include "vehicle/DisableAfterTime.h"

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"

namespace {
constexpr float kManualDelay = 1.3f;
}  // namespace

void DisableAfterTime::Start() {
    // The flag holds back only this timer; ManualDisable works whatever its value.
    if (!isCallManually) Invoke(&DisableAfterTime::Lower, timetoDisable);
}

void DisableAfterTime::ManualDisable() {
    Invoke(&DisableAfterTime::Lower, kManualDelay);
}

void DisableAfterTime::Lower() {
    if (auto* v = GetComponent<platform::VirtualCamera>()) v->Priority = 0;
}

void DisableAfterTime::Reflect(platform::ComponentBuilder<DisableAfterTime>& r) {
    r.FIELD(timetoDisable);
    r.FIELD(isCallManually);
    r.METHOD(ManualDisable);
    r.METHOD(Lower);
}
