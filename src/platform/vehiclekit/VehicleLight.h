// A lamp of a car (a child of the car): headlight, brake light or reverse
// light. It glows while its car calls for it, through the "_EmissionColor"
// of its own renderer's material (an instance, so other cars sharing the
// material asset stay as they are) and, when its object has one, a Light
// switched on and off with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class CarController;
class Light;
class Renderer;

enum class VehicleLightType { HeadLight, BrakeLight, ReverseLight };

class VehicleLight : public Behaviour {
public:
    CARPARK_REFLECT(VehicleLight);
    VehicleLightType lightType = VehicleLightType::HeadLight;
    Color onColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color offColor{0.0f, 0.0f, 0.0f, 1.0f};

    bool isOn() const { return on_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool on);
    Ref<CarController> car_;
    Ref<Renderer> renderer_;
    Ref<Light> light_;
    bool on_ = false;
    bool shown_ = false;
};

}  // namespace platform
