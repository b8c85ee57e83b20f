/*
 * Braking is a tween that scales the velocity held at the press from its full value down to zero.
 * The NEW handlers first check the stored gearbox mode, while StartBrake and EndBrake can be
 * called directly without that check. The car is looked up when a button is used, not at start.
 */
#include "vehicle/BrakeButton.h"

#include "platform/core/Reflection.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/DOTween.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "store/StoreKeys.h"
#include "vehicle/GearboxMode.h"

void BrakeButton::Reflect(platform::ComponentBuilder<BrakeButton>& r) {
    r.FIELD(carBody).FIELD(carCont).FIELD(multiplier);
    r.METHOD(StartBrakeNEW).METHOD(EndBrakeNEW).METHOD(StartBrake).METHOD(EndBrake);
}

bool BrakeButton::Allowed() {
    // An absent key reads 0 here (manual), unlike the gearbox displays.
    const int mode = platform::PlayerPrefs::GetInt(StoreKeys::GearBoxEntry);
    return mode == GearboxMode::Manual || mode == GearboxMode::SemiAuto;
}

void BrakeButton::StartBrakeNEW() {
    if (Allowed()) StartBrake();
}

void BrakeButton::EndBrakeNEW() {
    if (Allowed()) EndBrake();
}

// Fills only empty references, so a car or body set in the scene takes precedence.
void BrakeButton::FindCar() {
    platform::CarController* car = platform::VehicleSceneManager::ActivePlayerVehicle();
    if (!car) return;
    if (!carCont) carCont = car;
    if (!carBody) carBody = car->rigid();
}

void BrakeButton::StartBrake() {
    FindCar();
    if (!carBody || !carCont) return;
    const platform::Vector3 start = carBody->velocity();
    // A faster car takes longer to stop: a multiplier of 0.02 at speed 50 gives 1 s.
    const float duration = multiplier * carCont->speed;
    platform::Ref<platform::Rigidbody> body = carBody;
    // A second press restarts from the velocity of the moment.
    brake_.Kill();
    brake_ = platform::DOTween::To([] { return 1.0f; },
                                   [body, start](float share) {
                                       // The body is tested at each step because it may be
                                       // destroyed while the tween runs. A start velocity of 20 at
                                       // share 0.5 becomes 10.
                                       if (body) body->SetVelocity(start * share);
                                   },
                                   0.0f, duration)
                 .SetTarget(carBody.get());
}

void BrakeButton::EndBrake() {
    if (!carBody) FindCar();
}

// Without this the tween could go on slowing the body after the button is gone.
void BrakeButton::OnDestroy() { brake_.Kill(); }
