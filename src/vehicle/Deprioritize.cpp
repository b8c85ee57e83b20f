/*
 * Start schedules Lower, which looks up the camera only when it runs and does nothing if the
 * object has none.
 */
#include "vehicle/Deprioritize.h"

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Reflection.h"

void Deprioritize::Start() {
    Invoke(&Deprioritize::Lower, timeDelay);
}

void Deprioritize::Lower() {
    if (auto* v = GetComponent<platform::VirtualCamera>()) v->Priority = 0;
}

void Deprioritize::Reflect(platform::ComponentBuilder<Deprioritize>& r) {
    r.FIELD(timeDelay);
    r.METHOD(Lower);
}
