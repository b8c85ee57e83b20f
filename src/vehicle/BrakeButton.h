// The on-screen brake of the manual and semi-automatic gearboxes: a press
// brings the player's car to rest by a tween of its body's velocity to zero,
// lasting `multiplier` seconds per km/h of its speed, so a faster car takes
// longer to stop. Releasing does not stop a running brake. With the automatic
// gearbox the pedal brakes and this button does nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "platform/vehiclekit/CarController.h"

class BrakeButton : public platform::Behaviour {
public:
    CARPARK_REFLECT(BrakeButton);

    platform::Ref<platform::Rigidbody> carBody;
    platform::Ref<platform::CarController> carCont;
    float multiplier = 0.02f;

    void StartBrakeNEW();
    void EndBrakeNEW();
    void StartBrake();
    void EndBrake();

    void OnDestroy() override;

private:
    static bool Allowed();
    void FindCar();

    platform::Tween brake_;
};
