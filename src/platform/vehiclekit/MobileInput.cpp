/*
 * Turns presses into an eased input: pointer events and script calls only set a flag and the tint,
 * and Update then moves the value towards the end the flag selects. The button is on the
 * VehicleInputs list while enabled, and listed_ pairs each Add with one Remove, whether disabling
 * or destruction comes first.
 */
#include "platform/vehiclekit/MobileInput.h"

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/vehiclekit/VehicleInputs.h"
#include "platform/vehiclekit/VehicleSettings.h"

namespace platform {

MobileInput::~MobileInput() {
    if (listed_) VehicleInputs::Remove(this);
}

void MobileInput::Press() {
    pressing_ = true;
    ShowPressed();
}
void MobileInput::Release() {
    pressing_ = false;
    ShowPressed();
}

void MobileInput::ShowPressed() {
    if (Graphic* g = GetComponent<Graphic>()) g->SetTint(pressing_ ? pressedTint : Color::white());
}
void MobileInput::OnPointerDown(PointerEventData&) {
    Press();
}
void MobileInput::OnPointerUp(PointerEventData&) {
    Release();
}

void MobileInput::OnEnable() {
    if (!listed_) VehicleInputs::Add(this);
    listed_ = true;
}

void MobileInput::OnDisable() {
    // A hidden button cannot be let go of any more.
    pressing_ = false;
    // Dropped at once instead of eased, so a button shown again starts from 0.
    input_ = 0.0f;
    ShowPressed();
    if (listed_) VehicleInputs::Remove(this);
    listed_ = false;
}

void MobileInput::Update() {
    const float rate =
        pressing_ ? VehicleSettings::uiButtonSensitivity : VehicleSettings::uiButtonGravity;
    // At a rate of 5 and a 0.02 s frame the input moves by 0.1.
    input_ = Mathf::MoveTowards(input_, pressing_ ? 1.0f : 0.0f, rate * Time::deltaTime);
}

void MobileInput::Reflect(ComponentBuilder<MobileInput>& r) {
    r.FIELD(buttonType);
    r.FIELD(pressedTint);
    r.METHOD(Press);
    r.METHOD(Release);
}

}  // namespace platform
