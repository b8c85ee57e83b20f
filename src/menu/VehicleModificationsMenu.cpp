/*
 * Dresses one vehicle model from the items stored for its vehicleNumber. Each Load method reads a
 * stored index and passes it to the matching Apply method, which changes the model and then stores
 * the index again through Save. Choosing an item and restoring it at start therefore take the same
 * path. Rims and paint go on during Start, while camber follows later because it also drives the
 * car controller. Paint and brake lights share the bodyMats list, so that list has to be filled
 * before either can show.
 */
#include "menu/VehicleModificationsMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "store/ModificationType.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void VehicleModificationsMenu::rimClass::Reflect(platform::RecordBuilder<rimClass>& r) {
    r.FIELD(rimParents).FIELD(Rims);
}

// The run-time state (bodyMats, the saved numbers, playerVehicle and lastBluePrint) stays
// unregistered.
void VehicleModificationsMenu::Reflect(platform::ComponentBuilder<VehicleModificationsMenu>& r) {
    r.FIELD(vehicleNumber).FIELD(_Renderer).FIELD(indexofMaterialBody).FIELD(indexofBrakeMaterial);
    r.FIELD(allPaintsMats).FIELD(allPaints).FIELD(rimC).FIELD(rimSprites).FIELD(CarBluePrint);
    r.FIELD(isModificationConstraints).FIELD(allRims).FIELD(isSelectedVehicle).FIELD(mainMenuNumber);
    r.METHOD(ApplyRims).METHOD(ApplyCamber).METHOD(ApplyPaint);
    r.METHOD(LoadRims).METHOD(LoadPaints).METHOD(LoadCambers);
    r.METHOD(SaveRims).METHOD(SavePaints).METHOD(SaveCambers);
    r.METHOD(TurnOffPermanentGas).METHOD(BrakesON).METHOD(BrakesOFF).METHOD(LeaveBluePrint);
}

void VehicleModificationsMenu::Start() {
    playerVehicle = GetComponent<platform::CarController>();
    Invoke(&VehicleModificationsMenu::LoadCambers, 0.5f);
    // Own copies, so brake lights and paint change this car only.
    if (_Renderer) bodyMats = _Renderer->GetMaterials();
    LoadRims();
    // Has to come after bodyMats is filled: with an empty list ApplyPaint would store the index
    // but leave the body unpainted.
    LoadPaints();
}

// ---- apply -------------------------------------------------------------------------

void VehicleModificationsMenu::ApplyRims(int index) {
    // All rims go off first, whichever was on, so that at most one model per wheel is left
    // showing.
    for (rimClass& wheel : rimC)
        for (auto& rim : wheel.Rims)
            if (rim) rim->SetActive(false);
    // A negative index leaves the wheels without rims, and a wheel with too short a list stays
    // bare; the index is stored in both cases.
    if (index >= 0)
        for (rimClass& wheel : rimC)
            if (index < static_cast<int>(wheel.Rims.size()) && wheel.Rims[static_cast<size_t>(index)])
                wheel.Rims[static_cast<size_t>(index)]->SetActive(true);
    savedRimsNumber = index;
    SaveRims();
}

void VehicleModificationsMenu::ApplyCamber(int index) {
    // Item 0 stands upright and item 2 gives 2 * 4.5 = 9 degrees, the same on both axles.
    const float angle = static_cast<float>(index) * kCamberStep;
    if (platform::CarController* car = playerVehicle.get()) {
        car->SetFrontCambers(angle);
        car->SetRearCambers(angle);
        car->ReloadStats();
        // A moment of gas lets the car settle on its new wheel angles.
        car->permanentGas = true;
    }
    // Ends the gas set above; without it the car would keep accelerating.
    Invoke(&VehicleModificationsMenu::TurnOffPermanentGas, 0.05f);
    savedCamberNumber = index;
    SaveCambers();
}

void VehicleModificationsMenu::ApplyPaint(int index) {
    const bool known = index >= 0 && index < static_cast<int>(allPaintsMats.size()) &&
                       allPaintsMats[static_cast<size_t>(index)];
    if (known && indexofMaterialBody >= 0 && indexofMaterialBody < static_cast<int>(bodyMats.size())) {
        // Only the body slot is replaced, but the renderer takes the whole list, so the brake
        // material goes back in with it.
        bodyMats[static_cast<size_t>(indexofMaterialBody)] = allPaintsMats[static_cast<size_t>(index)];
        if (_Renderer) _Renderer->SetSharedMaterials(bodyMats);
    }
    savedPaintNumber = index;
    SavePaints();
}

// ---- load and save ------------------------------------------------------------------

void VehicleModificationsMenu::LoadRims() {
    ApplyRims(P::GetSelectedModification(ModificationType::Rims, vehicleNumber));
}

void VehicleModificationsMenu::LoadPaints() {
    ApplyPaint(P::GetSelectedModification(ModificationType::Paints, vehicleNumber));
}

void VehicleModificationsMenu::LoadCambers() {
    ApplyCamber(P::GetSelectedModification(ModificationType::Camber, vehicleNumber));
    // Only the restore clears this flag; a direct ApplyCamber leaves the engine as it was.
    if (platform::CarController* car = playerVehicle.get()) car->engineRunning = false;
}

void VehicleModificationsMenu::SaveRims() {
    P::SetSelectedModification(savedRimsNumber, ModificationType::Rims, vehicleNumber);
}

void VehicleModificationsMenu::SavePaints() {
    P::SetSelectedModification(savedPaintNumber, ModificationType::Paints, vehicleNumber);
}

void VehicleModificationsMenu::SaveCambers() {
    P::SetSelectedModification(savedCamberNumber, ModificationType::Camber, vehicleNumber);
    if (platform::CarController* car = playerVehicle.get()) car->ReloadStats();
}

void VehicleModificationsMenu::TurnOffPermanentGas() {
    platform::CarController* car = playerVehicle.get();
    if (!car) return;
    car->permanentGas = false;
    // Models without this setting keep whatever kinematic state their body has.
    if (isModificationConstraints)
        if (platform::Rigidbody* rb = car->rigid()) rb->isKinematic = false;
}

// ---- brake lights and blueprint ------------------------------------------------------

void VehicleModificationsMenu::SetBrakeIntensity(float value) {
    // Without a renderer bodyMats is empty, and the brake calls end here.
    if (indexofBrakeMaterial < 0 || indexofBrakeMaterial >= static_cast<int>(bodyMats.size())) return;
    if (const auto& m = bodyMats[static_cast<size_t>(indexofBrakeMaterial)]) m->SetFloat("_Intensity", value);
}

void VehicleModificationsMenu::BrakesON() { SetBrakeIntensity(kBrakeLightOn); }
void VehicleModificationsMenu::BrakesOFF() { SetBrakeIntensity(0.0f); }

void VehicleModificationsMenu::LeaveBluePrint() {
    if (!CarBluePrint) return;
    platform::GameObject* copy =
        platform::Instantiate(CarBluePrint.get(), transform()->position(), transform()->rotation());
    if (copy) copy->SetActive(true);
    // Only the newest copy is remembered; earlier ones stay in the scene.
    lastBluePrint = copy;
}
