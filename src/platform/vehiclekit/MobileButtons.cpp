/*
 * Matches the visibility of the steering controls to the mobile controller setting, once at start
 * and then by polling it in each update, so a changed setting needs no notification.
 */
#include "platform/vehiclekit/MobileButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/MobileInput.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/VehicleSettings.h"

namespace platform {

namespace {
// A null control is skipped, and SetActive is called only when the state differs, since Refresh
// runs every frame.
void Show(Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
}  // namespace

void MobileButtons::Refresh() {
    const MobileController mode = VehicleSettings::mobileController;
    Show(leftButton.get(), mode == MobileController::TouchScreen);
    Show(rightButton.get(), mode == MobileController::TouchScreen);
    Show(steeringWheel.get(), mode == MobileController::SteeringWheel);
}

void MobileButtons::Start() {
    Refresh();
}
void MobileButtons::Update() {
    Refresh();
}

void MobileButtons::Reflect(ComponentBuilder<MobileButtons>& r) {
    r.FIELD(gasButton);
    r.FIELD(brakeButton);
    r.FIELD(leftButton);
    r.FIELD(rightButton);
    r.FIELD(handbrakeButton);
    r.FIELD(steeringWheel);
}

}  // namespace platform
