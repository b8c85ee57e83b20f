// The set of on-screen driving controls of a level's control panel. It
// shows what the mobile input mode of VehicleSettings uses: the left and
// right buttons for TouchScreen, the steering wheel for SteeringWheel, and
// neither for Gyro; gas, brake and handbrake stay in every mode. Game code
// reaches the single buttons through it (the one-touch control presses and
// releases gas and brake on its own).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class MobileInput;
class SteeringWheel;

class MobileButtons : public Behaviour {
public:
    CARPARK_REFLECT(MobileButtons);
    Ref<MobileInput> gasButton;
    Ref<MobileInput> brakeButton;
    Ref<MobileInput> leftButton;
    Ref<MobileInput> rightButton;
    Ref<MobileInput> handbrakeButton;
    Ref<SteeringWheel> steeringWheel;

    // Shows and hides the controls for the current mode (also every frame).
    void Refresh();

    void Start() override;
    void Update() override;
};

}  // namespace platform
