// The player's driving controls, merged: the keyboard (arrows or WASD,
// Space for the handbrake) and the on-screen controls of the mobile input
// mode in VehicleSettings: the left/right buttons, the on-screen steering
// wheel, or the device tilt. Gas, brake and handbrake come from their
// buttons in every mode. The player's car reads this each physics step.
#pragma once

#include <vector>

namespace platform {

class MobileInput;
class SteeringWheel;

struct VehicleInputState {
    float gas = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;  // -1 left .. 1 right
    float handbrake = 0.0f;
};

class VehicleInputs {
public:
    static VehicleInputState Current();
    // The on-screen part alone.
    static VehicleInputState OnScreen();
    static VehicleInputState Keyboard();

    // Registration, by the controls as they are enabled and disabled.
    static void Add(MobileInput* button);
    static void Remove(MobileInput* button);
    static void Add(SteeringWheel* wheel);
    static void Remove(SteeringWheel* wheel);

private:
    static std::vector<MobileInput*>& Buttons();
    static std::vector<SteeringWheel*>& Wheels();
};

}  // namespace platform
