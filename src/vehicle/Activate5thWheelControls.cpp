/*
 * Start hides the manoeuvre's objects and schedules a look-up of the active car and its fifth
 * wheel. The trigger later works on what that look-up stored, skipping the wheel or the move when
 * its reference is empty.
 */
#include "vehicle/Activate5thWheelControls.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/FifthWheel.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// The remainder keeps the sign of its input, hence the added turn: -90 becomes 270, while 450
// becomes 90.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

void Activate5thWheelControls::Start() {
    for (auto& o : ObjectstoEnable)
        if (o) o->SetActive(false);
    Invoke(&Activate5thWheelControls::FindReferences, 1.0f);
}

void Activate5thWheelControls::FindReferences() {
    // The result replaces references set in the scene, even with null when no car is active.
    platform::CarController* car = platform::VehicleSceneManager::ActivePlayerVehicle();
    _player = car ? car->gameObject() : nullptr;
    _5thWheel = _player ? _player->GetComponentInChildren<FifthWheel>(true) : nullptr;
    GameObject* activate = _5thWheel ? _5thWheel->ActivateBtn.get() : nullptr;
    // This flag swaps the car controls for the activate button, whereas inGameBtnON shows the
    // button and leaves the controls alone.
    if (isActiveOnStart) {
        if (_carControls) _carControls->SetActive(false);
        if (activate) activate->SetActive(true);
    }
    if (inGameBtnON && activate) activate->SetActive(true);
}

void Activate5thWheelControls::OnTriggerEnter(platform::Collider* other) {
    if (!other || !other->CompareTag("Player") || !isOnce) return;
    // Spent before the work begins, so further colliders of the same car do not repeat it.
    isOnce = false;
    if (_5thWheel) _5thWheel->Activate5thWheel();
    if (_player && _adjustedPosition) {
        platform::Transform* car = _player->transform();
        const Vector3 e = _adjustedPosition->eulerAngles();
        // Move and turn last equally long, so the car reaches position and heading together.
        platform::DOMove(car, _adjustedPosition->position(), 1.0f);
        platform::DORotate(car, Vector3(Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)), 1.0f);
    }
    for (auto& o : ObjectstoDisable)
        if (o) o->SetActive(false);
    for (auto& o : ObjectstoEnable)
        if (o) o->SetActive(true);
}

void Activate5thWheelControls::Reflect(platform::ComponentBuilder<Activate5thWheelControls>& r) {
    r.FIELD(_5thWheel);
    r.FIELD(_player);
    r.FIELD(isActiveOnStart);
    r.FIELD(inGameBtnON);
    r.FIELD(isOnce);
    r.FIELD(_carControls);
    r.FIELD(_adjustedPosition);
    r.FIELD(ObjectstoDisable);
    r.FIELD(ObjectstoEnable);
    r.METHOD(FindReferences);
}
