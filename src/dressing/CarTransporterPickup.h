// A deck slot of the car transporter. Enabled, it waits 2 s and then takes
// over the first player car that drives in: the car loses its controls, is
// parented to the slot and glides into it over 1 s.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/vehiclekit/CarController.h"

class CarTransporterPickup : public platform::Behaviour {
public:
    CARPARK_REFLECT(CarTransporterPickup);
    static constexpr float kArmDelay = 2.0f;
    static constexpr float kGlideTime = 1.0f;
    platform::Event<> onPickup;
    platform::Ref<platform::CarController> pickedController;
    bool canPickCar = false;

    void EnableSelf();
    void AllowPickup();
    void OnTriggerEnter(platform::Collider* other) override;
};
