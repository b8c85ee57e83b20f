/*
 * FixShake turns the body's interpolation off at one physics step and on at the next, through a
 * coroutine. It ends on Interpolate whatever the mode was before.
 */
#include "vehicle/FrontCamera.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

void FrontCamera::FixShake() {
    StartCoroutine(ResetInterpolation());
}

platform::Routine FrontCamera::ResetInterpolation() {
    if (!GetComponent<platform::Rigidbody>()) co_return;
    co_await platform::WaitForFixedUpdate{};
    // Looked up again after each wait, as the body may be gone by then.
    if (auto* body = GetComponent<platform::Rigidbody>())
        body->interpolation = platform::RigidbodyInterpolation::None;
    co_await platform::WaitForFixedUpdate{};
    if (auto* body = GetComponent<platform::Rigidbody>())
        body->interpolation = platform::RigidbodyInterpolation::Interpolate;
}

void FrontCamera::Reflect(platform::ComponentBuilder<FrontCamera>& r) {
    r.METHOD(FixShake);
}
