/*
 * Instantiates the blueprint at the vehicle's current pose, activates the copy and remembers only
 * the latest; earlier copies stay.
 */
#include "level/VehicleBluePrint.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void VehicleBluePrint::LeaveBluePrint() {
    if (!bluePrint) return;
    platform::GameObject* copy =
        platform::Instantiate(bluePrint.get(), transform()->position(), transform()->rotation());
    if (copy) copy->SetActive(true);
    lastCopy = copy;
}
