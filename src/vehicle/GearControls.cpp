/*
 * Couples the level's gear UI to the active player car and the shared gearbox settings. The
 * selector writes a flag on the car, late on enable and at once on disable. The display polls
 * every frame and acts only when the automatic setting or the label differs from the value it
 * remembers.
 */
#include "vehicle/GearControls.h"

#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/VehicleSettings.h"

using platform::VehicleSceneManager;

// ---- GearSettingRD --------------------------------------------------------------------------

void GearSettingRD::Reflect(platform::ComponentBuilder<GearSettingRD>& r) { r.METHOD(SemiAutoOn); }

void GearSettingRD::OnEnable() { Invoke(&GearSettingRD::SemiAutoOn, kDelay); }

void GearSettingRD::SemiAutoOn() {
    if (!gameObject()->activeInHierarchy()) return;
    if (platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle()) car->semiAutomaticGear = true;
}

void GearSettingRD::OnDisable() {
    // The pending call goes first, or a selector disabled within the half second could set the
    // flag again after it is cleared here. The activity test in SemiAutoOn does not cover a
    // component disabled on an active object.
    CancelInvoke(&GearSettingRD::SemiAutoOn);
    if (platform::CarController* car = VehicleSceneManager::ActivePlayerVehicle()) car->semiAutomaticGear = false;
}

// ---- GearboxController ----------------------------------------------------------------------

void GearboxController::Reflect(platform::ComponentBuilder<GearboxController>& r) {
    r.FIELD(animatorController).FIELD(gearLabel).FIELD(oldNum).FIELD(lastCheck).FIELD(canvasGroup);
}

void GearboxController::Start() {
    // The first frame sets the panel from the setting in force.
    lastCheck = !platform::VehicleSettings::useAutomaticGear;
}

void GearboxController::Update() {
    const bool automatic = platform::VehicleSettings::useAutomaticGear;
    if (automatic != lastCheck) {
        if (platform::CanvasGroup* panel = canvasGroup.get()) {
            panel->interactable = !automatic;
            panel->blocksRaycasts = !automatic;
            panel->alpha = automatic ? 0.0f : 1.0f;
        }
        lastCheck = automatic;
    }
    if (!gearLabel || gearLabel->text == oldNum) return;
    const std::string& text = gearLabel->text;
    // Neutral is not remembered in oldNum, so going from 1 through N back to 1 sends the animator
    // nothing new.
    if (text == "N") return;
    if (animatorController) {
        // "3" becomes 3 and R becomes 0; other text leaves the animator's number alone but is
        // still remembered below.
        if (text.size() == 1 && text[0] >= '1' && text[0] <= '6')
            animatorController->SetInteger("GearNumber", text[0] - '0');
        else if (text == "R")
            animatorController->SetInteger("GearNumber", 0);
    }
    oldNum = text;
}

// ---- ChangeReverseForwardGear ------------------------------------------------------------------

void ChangeReverseForwardGear::Reflect(platform::ComponentBuilder<ChangeReverseForwardGear>& r) {
    r.FIELD(gearChangeScrol);
    r.METHOD(ChangeGear);
}

void ChangeReverseForwardGear::ChangeGear() {
    if (!gearChangeScrol) return;
    // Only an exact 0 flips to 1; a bar resting at 0.4 goes to 0.
    gearChangeScrol->SetValue(gearChangeScrol->value() == 0.0f ? 1.0f : 0.0f);
}
