// The one-touch drive control, on the full-screen touch area: holding it
// drives, letting go brakes (and vibrates once). It works the vehicle
// controller's own gas and brake buttons, which it makes invisible and
// untouchable; steering is the controller's on-screen wheel.
#pragma once

#include <optional>

#include "onetouch/OTD_ControllerPreset.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/vehiclekit/MobileButtons.h"

class OTD_SteeringWheel : public platform::Behaviour,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler {
public:
    CARPARK_REFLECT(OTD_SteeringWheel);
    platform::Ref<platform::MobileButtons> mobileButtons;

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    // What the pointer events do, for code (scripts, the autopilot, tests).
    void Hold();
    void LetGo();

private:
    // What the preset replaced, put back when the scene ends.
    std::optional<OTD_ControllerPreset> replaced_;
};
