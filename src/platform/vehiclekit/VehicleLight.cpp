/*
 * Drives one lamp from the state of the car above it. Start looks up the car, renderer and light
 * and puts the lamp out; LateUpdate then works out the wanted state each frame and hands changes
 * to Show, which writes both outputs.
 */
#include "platform/vehiclekit/VehicleLight.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/vehiclekit/CarController.h"

namespace platform {

void VehicleLight::Start() {
    car_ = GetComponentInParent<CarController>();
    renderer_ = GetComponent<Renderer>();
    light_ = GetComponent<Light>();
    Show(false);
}

void VehicleLight::LateUpdate() {
    const CarController* car = car_.get();
    // Stays false when there is no car, so a lamp without one goes dark.
    bool on = false;
    if (car) switch (lightType) {
            case VehicleLightType::HeadLight:
                on = car->lowBeamHeadLightsOn;
                break;
            case VehicleLightType::BrakeLight:
                on = car->IsBraking();
                break;
            case VehicleLightType::ReverseLight:
                on = car->engineRunning && car->direction < 0;
                break;
        }
    // The material and light are written only on a change, or when Show has not run yet.
    if (on != on_ || !shown_) Show(on);
}

void VehicleLight::Show(bool on) {
    on_ = on;
    shown_ = true;
    if (Renderer* r = renderer_.get())
        if (auto m = r->material()) m->SetColor("_EmissionColor", on ? onColor : offColor);
    if (Light* l = light_.get()) l->SetEnabled(on);
}

void VehicleLight::Reflect(ComponentBuilder<VehicleLight>& r) {
    r.FIELD(lightType);
    r.FIELD(onColor);
    r.FIELD(offColor);
}

}  // namespace platform
