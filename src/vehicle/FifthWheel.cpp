/*
 * Runs the manoeuvre as a chain of timed steps: Activate5thWheel leads through CaptureTilt at 1 s
 * and Activation at 2 s to ButtonsON at 5 s, and Deactivate5thWheel leads to Deactivation 2 s
 * later. In between, the swing buttons only set rotationIsRequired and rotationSide, and Update
 * does the turning. The body is kinematic from Activate5thWheel until Deactivation, so the car is
 * moved through its transform by tweens and rotation. Progress is shared through static flags here
 * and in FinalParking5thWheelLevels.
 */
#include "vehicle/FifthWheel.h"

#include "level/FinalParking5thWheelLevels.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "vehicle/Activate5thWheelControls.h"

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

namespace {

// The object must not be null; swing checks its button before calling.
template <class T> T* Ensure(GameObject* o) {
    if (T* c = o->GetComponent<T>()) return c;
    return o->AddComponent<T>();
}

}  // namespace

void FifthWheel::Start() {
    // Has to come before the body lookup, which goes through CarTransform without a check.
    if (!CarTransform) CarTransform = transform();
    _carRigidbody = CarTransform->GetComponent<platform::Rigidbody>();
    if (!_carRaycaster) _carRaycaster = GetComponent<CarRaycaster>();
    _activator = GameObject::FindObjectOfType<Activate5thWheelControls>();
    // The flag is static and outlives a car, so a new car must not inherit it as true.
    is5thWheelMode = false;
    TakeLevelControls();
}

// Fills only the slots that are still empty, then wires the buttons to this car. Without the
// controls panel it returns before the wiring, so buttons set on the prefab get no listeners
// either.
void FifthWheel::TakeLevelControls() {
    if (!CM_Cam)
        if (GameObject* cam = GameObject::Find(kCameraPath)) CM_Cam = cam->GetComponent<platform::VirtualCamera>();
    GameObject* panel = GameObject::Find(kControlsPath);
    if (!panel) return;
    auto child = [&](Ref<GameObject>& slot, const char* name) {
        if (slot) return;
        if (platform::Transform* t = panel->transform()->Find(name)) slot = t->gameObject();
    };
    child(LeftBtn, "LeftBtn");
    child(RightBtn, "RightBtn");
    child(ActivateBtn, "ActivateBtn");
    child(DeactivateBtn, "DeactivateBtn");
    child(Pointer1, "Pointer1");
    child(Pointer2, "Pointer2");
    // The buttons call this car; the callbacks hold a weak handle, so a
    // car that is gone is simply not called.
    Ref<FifthWheel> self = this;
    // A swing lasts as long as the button is held, so it needs the press and the release
    // separately, which onClick does not give. The side, 0 for left and 1 for right, ends up in
    // rotationSide.
    auto swing = [&](const Ref<GameObject>& button, int side) {
        if (!button) return;
        auto* trigger = Ensure<platform::EventTrigger>(button.get());
        trigger->AddListener(platform::EventTriggerType::PointerDown, [self, side] {
            if (self) self->onButtonPressed(side);
        });
        trigger->AddListener(platform::EventTriggerType::PointerUp, [self] {
            if (self) self->onButtonReleased();
        });
    };
    swing(LeftBtn, 0);
    swing(RightBtn, 1);
    if (ActivateBtn)
        if (auto* b = ActivateBtn->GetComponent<platform::Button>())
            b->onClick.AddListener([self] {
                if (self) self->Activate5thWheel();
            });
    if (DeactivateBtn)
        if (auto* b = DeactivateBtn->GetComponent<platform::Button>())
            b->onClick.AddListener([self] {
                if (self) self->Deactivate5thWheel();
            });
}

void FifthWheel::Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void FifthWheel::SetCarControls(bool on) {
    if (_activator) Show(_activator->_carControls, on);
}

Vector3 FifthWheel::CarEuler() const {
    return CarTransform ? CarTransform->eulerAngles() : Vector3::zero();
}

void FifthWheel::Activate5thWheel() {
    // Sensing starts well before the swing buttons appear, so the stop flags are current by the
    // first press.
    if (_carRaycaster) _carRaycaster->sensing = true;
    // Must run before Activation, which tweens to the target stored there.
    Invoke(&FifthWheel::CaptureTilt, 1.0f);
    if (CM_Cam) CM_Cam->Priority = kCameraPriority;
    if (_carRigidbody) _carRigidbody->isKinematic = true;
    SetCarControls(false);
    // Not pressed again while the wheel is down; Deactivation shows it.
    Show(ActivateBtn, false);
    Invoke(&FifthWheel::Activation, 2.0f);
}

void FifthWheel::CaptureTilt() {
    // Read once the body has been kinematic for a second, so physics no longer turns the car. Only
    // the pitch is replaced: angles of (0, 90, 0) give the target (4.13, 90, 0).
    const Vector3 e = CarEuler();
    ToRotateTarget = Vector3(kTilt, e.y, e.z);
}

void FifthWheel::Activation() {
    is5thWheelMode = true;
    if (FifthWheelTransform) platform::DOLocalMoveY(FifthWheelTransform.get(), kLoweredHeight, 3.0f);
    if (CarTransform) platform::DOLocalRotate(CarTransform.get(), ToRotateTarget, 3.0f);
    // The camera keeps its world pose when parented, so the view does not jump, and from here it
    // turns with the car.
    if (CM_Cam && CarTransform) CM_Cam->transform()->SetParent(CarTransform.get(), true);
    FinalParking5thWheelLevels::isCarPosRestored = false;
    // The delay equals the length of both tweens, so no swing can compete with the tilt for the
    // car's rotation.
    Invoke(&FifthWheel::ButtonsON, 3.0f);
}

void FifthWheel::ButtonsON() {
    Show(LeftBtn, true);
    Show(RightBtn, true);
    Show(DeactivateBtn, true);
    if (!FinalParking5thWheelLevels::TutEnded) Show(Pointer1, true);
}

void FifthWheel::onButtonPressed(int value) {
    rotationIsRequired = true;
    rotationSide = value;
}

void FifthWheel::onButtonReleased() {
    rotationIsRequired = false;
}

void FifthWheel::Update() {
    if (!rotationIsRequired || !CarTransform) return;
    const float dt = platform::Time::deltaTime;
    const bool right = rotationSide == 1;
    // Without a raycaster neither side is blocked. A block leaves rotationIsRequired set, so a
    // button still held resumes the swing once the sensor clears.
    const bool blocked = _carRaycaster && (right ? _carRaycaster->StopRightControl : _carRaycaster->StopLeftControl);
    if (blocked) return;
    // At the default speeds and a 0.02 s frame, a swing to the right turns the car by -0.4 degrees
    // and the wheel by +3.6; the left reverses both signs.
    const float sign = right ? -1.0f : 1.0f;
    CarTransform->Rotate(Vector3::up(), sign * rotationSpeed * dt, platform::Space::World);
    if (FifthWheelTransform)
        FifthWheelTransform->Rotate(Vector3::right(), -sign * wheelRotationSpeed * dt, platform::Space::Self);
}

void FifthWheel::Deactivate5thWheel() {
    is5thWheelMode = false;
    // Drops a button that is still held, so Update does not turn the car while it levels out.
    rotationIsRequired = false;
    const Vector3 e = CarEuler();
    // The heading reached by the swing is kept; only the tilt goes back to 0.
    ToRotateOriginal = Vector3(0.0f, e.y, e.z);
    if (FifthWheelTransform) platform::DOLocalMoveY(FifthWheelTransform.get(), kRaisedHeight, 3.0f);
    if (_carRigidbody)
        _carRigidbody->constraints =
            platform::RigidbodyConstraints::FreezePositionX | platform::RigidbodyConstraints::FreezePositionZ;
    if (CarTransform) platform::DOLocalRotate(CarTransform.get(), ToRotateOriginal, 3.0f);
    // Set as the raising begins, whereas isCarPosRestored waits for Deactivation.
    FinalParking5thWheelLevels::isCarPosRestored1 = true;
    if (!FinalParking5thWheelLevels::TutEnded) Show(Pointer2, true);
    Invoke(&FifthWheel::Deactivation, 2.0f);
}

// Gives back the body, the driving controls and the view. The camera remains a child of the car,
// and the pointers are not touched here.
void FifthWheel::Deactivation() {
    if (_carRaycaster) _carRaycaster->sensing = false;
    if (_carRigidbody) _carRigidbody->isKinematic = false;
    SetCarControls(true);
    if (CM_Cam) CM_Cam->Priority = 0;
    Show(DeactivateBtn, false);
    Show(LeftBtn, false);
    Show(RightBtn, false);
    Show(ActivateBtn, true);
    FinalParking5thWheelLevels::isCarPosRestored = true;
    // Clears all constraints, including any the body had before the manoeuvre.
    if (_carRigidbody) _carRigidbody->constraints = platform::RigidbodyConstraints::None;
}

void FifthWheel::Reflect(platform::ComponentBuilder<FifthWheel>& r) {
    r.FIELD(_activator);
    r.FIELD(FifthWheelTransform);
    r.FIELD(CarTransform);
    r.FIELD(_carRigidbody);
    r.FIELD(_carRaycaster);
    r.FIELD(ToRotateTarget);
    r.FIELD(ToRotateOriginal);
    r.FIELD(CM_Cam);
    r.FIELD(LeftBtn);
    r.FIELD(RightBtn);
    r.FIELD(ActivateBtn);
    r.FIELD(DeactivateBtn);
    r.FIELD(Pointer1);
    r.FIELD(Pointer2);
    r.FIELD(rotationSpeed);
    r.FIELD(wheelRotationSpeed);
    r.FIELD(rotationIsRequired);
    r.FIELD(rotationSide);
    r.METHOD(Activate5thWheel);
    r.METHOD(Deactivate5thWheel);
    r.METHOD(onButtonPressed);
    r.METHOD(onButtonReleased);
    r.METHOD(CaptureTilt);
    r.METHOD(Activation);
    r.METHOD(ButtonsON);
    r.METHOD(Deactivation);
}
