/*
 * Turns pointer movement round a centre into a clamped steering angle by adding up the change in
 * pointer angle from one drag event to the next. Press, drag and release events pass to PressAt,
 * DragTo and Release, which share held_ and lastPointerAngle_. While nothing holds the wheel,
 * Update brings the angle back to zero. The object is listed with VehicleInputs from enable to
 * disable.
 */
#include "platform/vehiclekit/SteeringWheel.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/vehiclekit/VehicleInputs.h"

namespace platform {

namespace {
// Screen angle of a point about the centre, degrees, counter-clockwise.
float PointerAngle(Vector2 centre, Vector2 p) {
    return std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::Rad2Deg;
}
}  // namespace

SteeringWheel::~SteeringWheel() {
    // Covers destruction while still enabled; after OnDisable listed_ is false and nothing is
    // removed twice.
    if (listed_) VehicleInputs::Remove(this);
}

Vector2 SteeringWheel::ScreenCenter() const {
    if (auto* rt = ComponentCast<RectTransform>(transform()))
        return RectTransformUtility::GetScreenRect(rt).center();
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void SteeringWheel::PressAt(Vector2 screenPosition) {
    const Vector2 c = ScreenCenter();
    if (Vector2::Distance(c, screenPosition) < deadZoneRadius) return;
    held_ = true;
    lastPointerAngle_ = PointerAngle(c, screenPosition);
}

void SteeringWheel::DragTo(Vector2 screenPosition) {
    // A press inside the dead zone leaves the wheel free, so the first drag outside it grabs
    // without turning.
    if (!held_) {
        PressAt(screenPosition);
        return;
    }
    const Vector2 c = ScreenCenter();
    if (Vector2::Distance(c, screenPosition) < deadZoneRadius) return;
    // Pointer angles wrap at 180 degrees: DeltaAngle makes 170 to -170 a step of 20, not -340.
    const float a = PointerAngle(c, screenPosition);
    // Counter-clockwise on screen is a positive pointer angle; the wheel
    // steers right when turned clockwise.
    angle_ -= Mathf::DeltaAngle(lastPointerAngle_, a);
    // Overshoot is dropped: 260 plus 20 stops at 270, and 5 back gives 265 at once.
    angle_ = Mathf::Clamp(angle_, -maximumSteeringAngle, maximumSteeringAngle);
    lastPointerAngle_ = a;
    ShowAngle();
}

void SteeringWheel::Release() {
    held_ = false;
}

void SteeringWheel::OnPointerDown(PointerEventData& e) {
    PressAt(e.position);
}
void SteeringWheel::OnDrag(PointerEventData& e) {
    DragTo(e.position);
}
void SteeringWheel::OnPointerUp(PointerEventData&) {
    Release();
}

void SteeringWheel::OnEnable() {
    if (!listed_) VehicleInputs::Add(this);
    listed_ = true;
}

void SteeringWheel::OnDisable() {
    held_ = false;
    angle_ = 0.0f;
    ShowAngle();
    if (listed_) VehicleInputs::Remove(this);
    listed_ = false;
}

void SteeringWheel::Update() {
    if (held_ || angle_ == 0.0f) return;
    angle_ = Mathf::MoveTowards(angle_, 0.0f, releaseSpeed * Time::deltaTime);
    ShowAngle();
}

void SteeringWheel::ShowAngle() {
    // Drawn turned clockwise on screen for a positive angle.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, -angle_});
}

void SteeringWheel::Reflect(ComponentBuilder<SteeringWheel>& r) {
    r.FIELD(maximumSteeringAngle);
    r.FIELD(releaseSpeed);
    r.FIELD(deadZoneRadius);
}

}  // namespace platform
