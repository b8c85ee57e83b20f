/*
 * Captures one player car per arming. EnableSelf activates the object and schedules AllowPickup,
 * which opens the canPickCar gate; OnTriggerEnter checks that gate and closes it on capture. The
 * car is then frozen, parented and tweened onto this transform.
 */
#include "dressing/CarTransporterPickup.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenShortcuts.h"

void CarTransporterPickup::EnableSelf() {
    gameObject()->SetActive(true);
    Invoke(&CarTransporterPickup::AllowPickup, kArmDelay);
}

void CarTransporterPickup::AllowPickup() { canPickCar = true; }

void CarTransporterPickup::OnTriggerEnter(platform::Collider* other) {
    if (!canPickCar || !other || !other->CompareTag("Player")) return;
    platform::CarController* car = other->GetComponentInParent<platform::CarController>();
    if (!car) return;
    canPickCar = false;
    pickedController = car;
    car->SetCanControl(false);
    // A kinematic body ignores forces and gravity, so physics does not pull against the tweens
    // below.
    if (platform::Rigidbody* body = car->rigid()) body->isKinematic = true;
    platform::Transform* slot = transform();
    platform::Transform* t = car->transform();
    t->SetParent(slot, true);
    platform::DOMove(t, slot->position(), kGlideTime);
    platform::Vector3 e = slot->eulerAngles();
    // Wraps each angle into the range from 0 to 360: 450 becomes 90, and -90 becomes 270.
    for (float* a : {&e.x, &e.y, &e.z}) {
        *a = std::fmod(*a, 360.0f);
        if (*a < 0.0f) *a += 360.0f;
    }
    platform::DORotate(t, e, kGlideTime);
    // Raised as the glide starts, not when the car has arrived.
    onPickup.Invoke();
}

void CarTransporterPickup::Reflect(platform::ComponentBuilder<CarTransporterPickup>& r) {
    r.FIELD(onPickup);
    r.FIELD(pickedController);
    r.FIELD(canPickCar);
    r.METHOD(EnableSelf);
    r.METHOD(AllowPickup);
}
