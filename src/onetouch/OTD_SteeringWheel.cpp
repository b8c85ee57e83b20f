/*
 * Turns a press anywhere on its touch area into gas and a release into brake, by working the
 * vehicle kit's own buttons. Start hides those buttons and swaps in the one-touch controller
 * preset; OnDestroy puts the earlier preset back. The pointer events go through Hold and LetGo, so
 * code that calls these drives the same way.
 */
#include "onetouch/OTD_SteeringWheel.h"

#include "onetouch/OTD_ControllerPreset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/vehiclekit/MobileInput.h"

using platform::MobileInput;

namespace {

// In place, but neither drawn nor hit by touches.
void Conceal(MobileInput* button) {
    if (!button) return;
    // Only the image is switched off and the button object stays active, as Hold and LetGo still
    // press and release it.
    if (auto* img = button->gameObject()->GetComponent<platform::Image>()) {
        img->raycastTarget = false;
        img->SetEnabled(false);
    }
    platform::Transform* t = button->transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

}  // namespace

void OTD_SteeringWheel::Start() {
    if (platform::MobileButtons* b = mobileButtons.get()) {
        Conceal(b->gasButton.get());
        Conceal(b->brakeButton.get());
        Conceal(b->rightButton.get());
        Conceal(b->leftButton.get());
    }
    // Must be read before the one-touch preset is applied, and only once, or the one-touch values
    // would be kept as the ones to restore.
    if (!replaced_) replaced_ = OTD_ControllerPreset::Current();
    OTD_ControllerPreset::OneTouch().Apply();
}

void OTD_SteeringWheel::OnDestroy() {
    // Empty if Start never ran, and then there is nothing to put back.
    if (replaced_) replaced_->Apply();
}

void OTD_SteeringWheel::Hold() {
    platform::MobileButtons* b = mobileButtons.get();
    if (!b) return;
    if (MobileInput* gas = b->gasButton.get()) gas->Press();
    if (MobileInput* brake = b->brakeButton.get()) brake->Release();
}

void OTD_SteeringWheel::LetGo() {
    platform::MobileButtons* b = mobileButtons.get();
    if (!b) return;
    if (MobileInput* brake = b->brakeButton.get()) brake->Press();
    if (MobileInput* gas = b->gasButton.get()) gas->Release();
    platform::sdk::Haptics::Vibrate();
}

void OTD_SteeringWheel::OnPointerDown(platform::PointerEventData&) { Hold(); }
void OTD_SteeringWheel::OnPointerUp(platform::PointerEventData&) { LetGo(); }

void OTD_SteeringWheel::Reflect(platform::ComponentBuilder<OTD_SteeringWheel>& r) {
    r.FIELD(mobileButtons);
    r.METHOD(Hold);
    r.METHOD(LetGo);
}
