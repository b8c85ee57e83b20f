/*
 * One ray of the full 5.5 is cast per physics step, and FillFor works out from its hit distance
 * which of the stepped lengths would have reached first.
 */
#include "vehicle/FifthParking.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

std::optional<float> FifthParking::FillFor(float distance) {
    // Lengths 1, 1.5, ... 5.5 in turn; the first that reaches the obstacle.
    for (int step = 0; step < 10; ++step) {
        // For a distance of 2.3 the lengths 1, 1.5 and 2 fall short; 2.5 at step 3 reaches it, so
        // the fill is (10 - 3) / 10 = 0.7.
        const float length = 1.0f + 0.5f * static_cast<float>(step);
        if (distance <= length) return std::round(10.0f - static_cast<float>(step)) / 10.0f;
    }
    return std::nullopt;
}

void FifthParking::Start() {
    startTimer = true;
}

void FifthParking::FixedUpdate() {
    if (!startTimer) return;
    if (ParkingImage) ParkingImage->SetActive(true);
    if (!RightCube || !ParkingBarFill) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(RightCube->position(), RightCube->right(), hit, 5.5f,
                                    platform::Physics::DefaultRaycastLayers))
        return;
    if (auto fill = FillFor(hit.distance)) ParkingBarFill->SetFillAmount(*fill);
}

void FifthParking::Reflect(platform::ComponentBuilder<FifthParking>& r) {
    r.FIELD(RightCube);
    r.FIELD(startTimer);
    r.FIELD(ParkingImage);
    r.FIELD(ParkingBarFill);
}
