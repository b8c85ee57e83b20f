/*
 * Keeps one vehicle index in step with the garage's widgets, camera rig, texture and models.
 * Paging, PutOnDisplay and Redisplay all pass through ShowVehicle, which reads ownership from the
 * store, sets the buttons to match and ends by calling the owner through VehicleShown. ShowVehicle
 * leaves model visibility alone, so the paths that change the vehicle also call ActivateOnlyModel.
 * Buying writes the store and then sets the same buttons directly, without another ShowVehicle.
 */
#include "menu/MenuShowroom.h"

#include "platform/tween/DOTween.h"

#include <string>

#include "menu/FixTexture.h"
#include "menu/MainMenuNEW.h"
#include "menu/VehicleSelectionVossel.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/vehiclekit/CarController.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

// ---- handlers ----------------------------------------------------------------

void MenuShowroom::ShowVehicle(int number) {
    // Owned models keep a running controller, locked ones do not.
    for (int i = 0; i < static_cast<int>(Vehicles.size()); ++i) {
        SetControllerEnabled(i, false);
        const bool owned = P::GetUnlockedVehicle(i);
        if (owned) SetControllerEnabled(i, true);
        // Controllers are set for the whole row, but only the vehicle on show goes on to the
        // buttons and the lock.
        if (i != number) continue;
        if (buyButton) buyButton->interactable = !owned;
        if (lockIcon) lockIcon->SetActive(!owned);
        if (ModificationBtn) ModificationBtn->SetActive(owned);
        if (selectButton) selectButton->interactable = owned;
        // Locked vehicles do not touch this field, so while the player browses them it still names
        // the last owned vehicle shown.
        if (owned) lastSelectedUnlockedVehicle = number;
    }
    if (number >= 0 && number < static_cast<int>(Vehicles.size()) && VehicleName)
        if (platform::GameObject* model = Vehicles[static_cast<size_t>(number)].get())
            VehicleName->text = model->name;
    if (_fixTexture) _fixTexture->ChangeVehicle(number);
    // The displayed model runs even when it is locked.
    SetControllerEnabled(number, true);
    if (_VehicleSelection) _VehicleSelection->FocusedVehicle(number);
    // Both indexes must be set before VehicleShown, because the owner's refresh reaches
    // WritePrice, which looks the price up by currentVehicle.
    currentVehicle = currentlyDisplayedVehicle = number;
    VehicleShown();
}

void MenuShowroom::NextVehicleChange() {
    if (Vehicles.empty()) return;
    const int last = static_cast<int>(Vehicles.size()) - 1;
    ++currentlyDisplayedVehicle;
    ++currentVehicle;
    // Stops at the last model and brings both indexes back together. With five models, stepping on
    // from 4 gives 5, which is set back to 4; the same vehicle is then shown again.
    if (currentlyDisplayedVehicle >= last) currentlyDisplayedVehicle = currentVehicle = last;
    ShowVehicle(currentlyDisplayedVehicle);
    LightsOnWhenOwned(currentVehicle);
    // ShowVehicle has updated everything but the visible model, so the switch of models is made
    // here.
    ActivateOnlyModel(currentVehicle);
}

void MenuShowroom::PreviousVehicleChange() {
    if (Vehicles.empty()) return;
    --currentlyDisplayedVehicle;
    --currentVehicle;
    if (currentlyDisplayedVehicle < 0) currentlyDisplayedVehicle = currentVehicle = 0;
    ShowVehicle(currentlyDisplayedVehicle);
    LightsOnWhenOwned(currentVehicle);
    ActivateOnlyModel(currentVehicle);
}

void MenuShowroom::VehicleParentON() {
    ShowModels(true);
}

void MenuShowroom::VehicleParentOFF() {
    ShowModels(false);
}

// ---- what the menu asks of the showroom ----------------------------------------

MenuShowroom::Purchase MenuShowroom::BuyDisplayed() {
    // The three results let the caller tell a missing price from too few coins. Nothing is stored
    // unless the purchase goes through.
    const int index = currentlyDisplayedVehicle;
    // A vehicle without a price is not for sale.
    if (index < 0 || index >= static_cast<int>(cost.size())) return Purchase::NotForSale;
    const int price = cost[static_cast<size_t>(index)];
    // Coins equal to the price are enough: 500 coins buy a vehicle costing 500 and leave 0.
    if (P::GetCoinsAmount() < price) {
        platform::Debug::Log("CANT BUY IT NOW");
        return Purchase::TooDear;
    }
    P::SetUnlockedVehicle(index, true);
    P::ChangeCoinsAmount(-price);
    // The selection has to be stored before LightsBlink_ON below, which picks its vehicle from it.
    P::SetSelectedVehicle(index);
    if (buyButton) buyButton->interactable = false;
    if (lockIcon) lockIcon->SetActive(false);
    // Flashes the stored selected vehicle: the one just bought.
    if (_VehicleSelection) _VehicleSelection->LightsBlink_ON();
    if (ModificationBtn) ModificationBtn->SetActive(true);
    if (selectButton) selectButton->interactable = true;
    return Purchase::Bought;
}

void MenuShowroom::WritePrice() {
    // An index without a price leaves the labels with the text they had.
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(cost.size())) return;
    const std::string price = std::to_string(cost[static_cast<size_t>(currentVehicle)]);
    for (const auto& label : PriceText)
        if (label) label->text = price;
}

// Sets the indexes only; no model, button or stored value changes until PutOnDisplay or another
// showing call.
void MenuShowroom::StartAt(int vehicle) {
    currentVehicle = currentlyDisplayedVehicle = vehicle;
}

void MenuShowroom::PutOnDisplay(int vehicle) {
    ActivateOnlyModel(vehicle);
    ShowVehicle(vehicle);
}

void MenuShowroom::Redisplay() {
    ShowVehicle(currentlyDisplayedVehicle);
    if (_VehicleSelection) _VehicleSelection->FocusedVehicle(currentlyDisplayedVehicle);
}

void MenuShowroom::SelectDisplayed() {
    // Ownership is not tested here. ShowVehicle makes the select button interactable only for an
    // owned vehicle.
    P::SetSelectedVehicle(currentVehicle);
}

void MenuShowroom::ShowModels(bool on) {
    if (VehiclesParent) VehiclesParent->SetActive(on);
}

void MenuShowroom::LightsOnWhenOwned(int vehicle) {
    // For a locked vehicle nothing is called, so its lights stay as they are.
    if (P::GetUnlockedVehicle(vehicle)) LightsOnOther(vehicle);
}

void MenuShowroom::LightsOffOther(int vehicle) {
    if (_VehicleSelection) _VehicleSelection->LightsOFF_other(vehicle);
}

void MenuShowroom::ReadyForShop() {
    if (_VehicleSelection) _VehicleSelection->LightsOFF();
    SetControllerEnabled(currentVehicle, true);
}

void MenuShowroom::BackFromShop() {
    // Undoes the enabling done by ReadyForShop, and does so even when there is no camera rig to
    // restore.
    SetControllerEnabled(currentVehicle, false);
    if (!_VehicleSelection) return;
    _VehicleSelection->LightsON();
    // The shop moved the camera to its views; the garage's is the vehicle's.
    platform::DOTween::Kill(_VehicleSelection->transform());
    // Runs after the kill above, so no tween left on the rig's transform pulls against the garage
    // framing.
    _VehicleSelection->FocusedVehicle(currentVehicle);
}

// ---- models ------------------------------------------------------------------------

void MenuShowroom::SetControllerEnabled(int vehicle, bool on) {
    // Callers pass indexes unchecked and rely on this: an index outside the row, an empty slot or
    // a model without a CarController is passed over.
    if (vehicle < 0 || vehicle >= static_cast<int>(Vehicles.size())) return;
    platform::GameObject* model = Vehicles[static_cast<size_t>(vehicle)].get();
    if (!model) return;
    if (auto* controller = model->GetComponent<platform::CarController>())
        controller->SetEnabled(on);
}

void MenuShowroom::ActivateOnlyModel(int vehicle) {
    // Every model goes off first, so an index outside the row leaves none active. VehiclesParent
    // is not touched; ShowModels switches it separately.
    for (size_t i = 0; i < Vehicles.size(); ++i)
        if (Vehicles[i]) Vehicles[i]->SetActive(false);
    if (vehicle >= 0 && vehicle < static_cast<int>(Vehicles.size()) &&
        Vehicles[static_cast<size_t>(vehicle)])
        Vehicles[static_cast<size_t>(vehicle)]->SetActive(true);
}

void MenuShowroom::LightsOnOther(int vehicle) {
    if (_VehicleSelection) _VehicleSelection->LightsON_other(vehicle);
}

void MenuShowroom::Reflect(platform::ComponentBuilder<MainMenuNEW>& r) {
    r.FIELD(currentVehicle);
    r.FIELD(currentlyDisplayedVehicle);
    r.FIELD(lastSelectedUnlockedVehicle);
    r.FIELD(Vehicles);
    r.FIELD(cost);
    r.FIELD(PriceText);
    r.FIELD(VehicleName);
    r.FIELD(buyButton);
    r.FIELD(lockIcon);
    r.FIELD(selectButton);
    r.FIELD(ModificationBtn);
    r.FIELD(VehiclesParent);
    r.FIELD(_VehicleSelection);
    r.FIELD(_fixTexture);
    r.METHOD(ShowVehicle);
    r.METHOD(NextVehicleChange);
    r.METHOD(PreviousVehicleChange);
    r.METHOD(VehicleParentON);
    r.METHOD(VehicleParentOFF);
}
