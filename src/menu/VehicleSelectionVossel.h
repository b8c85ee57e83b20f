// The showroom camera rig: glides to the viewing point of a vehicle and
// switches the showroom lights of the vehicle models. The component sits on
// the object that is moved.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

class VehicleSelectionVossel : public platform::Behaviour {
public:
    CARPARK_REFLECT(VehicleSelectionVossel);
    // The light objects of one vehicle model.
    struct carLights {
        CARPARK_REFLECT_RECORD(carLights, "VehicleSelectionVossel.carLights");
        std::vector<platform::Ref<platform::GameObject>> Lights;
    };

    // Per vehicle index.
    std::vector<carLights> CarLights;
    std::vector<platform::Ref<platform::Transform>> points;

    void Start() override;

    void FocusedVehicle(int VehicleNumber);
    void FocusedVehGarage();
    // On the stored selected vehicle.
    void LightsON();
    void LightsOFF();
    void LightsON_other(int veh);
    void LightsOFF_other(int prevVehicle);
    // Three flashes between 0.5 s and 2.5 s, ending lit.
    void LightsBlink_ON();

private:
    void SetLights(int vehicle, bool on);

    platform::Tween move_;
    platform::Tween rotate_;
};
