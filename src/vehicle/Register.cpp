#include "vehicle/Register.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "vehicle/Activate5thWheelControls.h"
#include "vehicle/CarRaycaster.h"
#include "vehicle/FifthParking.h"
#include "vehicle/FifthParking1.h"
#include "vehicle/FifthWheel.h"

namespace {

void ResetStatics() {
    FifthWheel::is5thWheelMode = false;
}

}  // namespace

void RegisterVehicleTypes() {
    platform::RegisterTypes<FifthWheel, Activate5thWheelControls, CarRaycaster, FifthParking, FifthParking1>();

    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        platform::Engine::AddResetHook(ResetStatics);
    }
}
