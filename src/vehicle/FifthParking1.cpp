/*
 * OnTriggerStay opens a measurement by recording the distance at that moment, and Update turns the
 * current distance into a fill each frame until the player leaves. The opening depends on
 * FifthWheel::is5thWheelMode, which is cleared here, so a new measurement needs the wheel lowered
 * again.
 */
#include "vehicle/FifthParking1.h"

#include "platform/core/Reflection.h"
#include "vehicle/FifthWheel.h"

using platform::Vector3;

void FifthParking1::Start() {
    startTimer = false;
    Invoke(&FifthParking1::FindMidPoint, 1.0f);
}

void FifthParking1::FindMidPoint() {
    if (platform::GameObject* mid = platform::GameObject::FindWithTag("VehMidPoint")) otherTransform = mid->transform();
}

float FifthParking1::Distance() const {
    // A missing end gives 0, so a measurement opened before the marker is found has maxDistance 0
    // and Update shows the full fill_value.
    if (!thisTransform || !otherTransform) return 0.0f;
    return Vector3::Distance(thisTransform->position(), otherTransform->position());
}

void FifthParking1::OnTriggerStay(platform::Collider* other) {
    // Tested on every stay, not on entry, because the wheel may come down when the car is already
    // inside.
    if (!other || !other->CompareTag("Player") || !FifthWheel::is5thWheelMode) return;
    if (ParkingImage) ParkingImage->SetActive(true);
    startTimer = true;
    maxDistance = Distance();
    // Once per lowering of the wheel.
    FifthWheel::is5thWheelMode = false;
}

void FifthParking1::OnTriggerExit(platform::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (ParkingImage) ParkingImage->SetActive(false);
    startTimer = false;
}

void FifthParking1::Update() {
    if (!startTimer) return;
    currentDistance = Distance();
    if (!parkingSign) return;
    // Started right on the target: nothing left to cover.
    if (maxDistance <= 0.0f) {
        parkingSign->SetFillAmount(fill_value);
        return;
    }
    // With fill_value 1, maxDistance 8, minimumDistance 0.4 and currentDistance 2 the fill is (8 -
    // 2 + 0.4) / 8 = 0.8.
    parkingSign->SetFillAmount(fill_value * (maxDistance - currentDistance + minimumDistance) / maxDistance);
}

void FifthParking1::Reflect(platform::ComponentBuilder<FifthParking1>& r) {
    r.FIELD(thisTransform);
    r.FIELD(otherTransform);
    r.FIELD(ParkingImage);
    r.FIELD(parkingSign);
    r.FIELD(startTimer);
    r.FIELD(fill_value);
    r.FIELD(maxDistance);
    r.FIELD(minimumDistance);
    r.FIELD(currentDistance);
    r.METHOD(FindMidPoint);
}
