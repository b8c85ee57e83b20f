// The garage showroom of the menu: showing a vehicle, paging through the
// row, buying the displayed vehicle.
#include "menu/FixTexture.h"
#include "menu/MainMenuNEW.h"
#include "menu/VehicleSelectionVossel.h"
#include "platform/core/Debug.h"
#include "platform/vehiclekit/CarController.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

// A number outside the row, an empty slot or a model without a CarController is passed over, so
// callers need not check first.
void MainMenuNEW::SetControllerEnabled(int vehicle, bool on) {
    if (vehicle < 0 || vehicle >= static_cast<int>(Vehicles.size())) return;
    platform::GameObject* model = Vehicles[static_cast<size_t>(vehicle)].get();
    if (!model) return;
    if (auto* controller = model->GetComponent<platform::CarController>())
        controller->SetEnabled(on);
}

// Everything is switched off before one model is switched on, so two are never left active. A
// number outside the row leaves none visible.
void MainMenuNEW::ActivateOnlyModel(int vehicle) {
    for (size_t i = 0; i < Vehicles.size(); ++i)
        if (Vehicles[i]) Vehicles[i]->SetActive(false);
    if (vehicle >= 0 && vehicle < static_cast<int>(Vehicles.size()) &&
        Vehicles[static_cast<size_t>(vehicle)])
        Vehicles[static_cast<size_t>(vehicle)]->SetActive(true);
}

void MainMenuNEW::LightsOnOther(int vehicle) {
    if (_VehicleSelection) _VehicleSelection->LightsON_other(vehicle);
}

void MainMenuNEW::LightsOffOther(int vehicle) {
    if (_VehicleSelection) _VehicleSelection->LightsOFF_other(vehicle);
}

void MainMenuNEW::ShowVehicle(int number) {
    // Owned models keep a running controller, locked ones do not.
    for (int i = 0; i < static_cast<int>(Vehicles.size()); ++i) {
        // Each controller is switched off and then on again only for an owned vehicle, so the
        // result does not depend on its earlier state.
        SetControllerEnabled(i, false);
        const bool owned = P::GetUnlockedVehicle(i);
        if (owned) SetControllerEnabled(i, true);
        if (i != number) continue;
        // Buy and select are opposites: a locked vehicle can only be bought, an owned one only
        // selected or modified.
        if (buyButton) buyButton->interactable = !owned;
        Show(ModificationBtn, owned);
        if (selectButton) selectButton->interactable = owned;
        // Keeps its value while a locked vehicle is displayed: with 0 and 1 owned, paging from 1
        // to 2 leaves it at 1.
        if (owned) lastSelectedUnlockedVehicle = number;
    }
    if (number >= 0 && number < static_cast<int>(Vehicles.size()) && VehicleName)
        if (platform::GameObject* model = Vehicles[static_cast<size_t>(number)].get())
            VehicleName->text = model->name;
    if (_fixTexture) _fixTexture->ChangeVehicle(number);
    // The displayed model runs even when it is locked.
    SetControllerEnabled(number, true);
    if (_VehicleSelection) _VehicleSelection->FocusedVehicle(number);
    // Both indices are set together; the paging methods step both and count on them being equal.
    currentVehicle = currentlyDisplayedVehicle = number;
    UpdateCash();
}

// Stops at the end without wrapping. With five vehicles last is 4: from 4 the step gives 5, which
// is set back to 4, and that vehicle is shown again.
void MainMenuNEW::NextVehicleChange() {
    if (Vehicles.empty()) return;
    const int last = static_cast<int>(Vehicles.size()) - 1;
    ++currentlyDisplayedVehicle;
    ++currentVehicle;
    if (currentlyDisplayedVehicle >= last) currentlyDisplayedVehicle = currentVehicle = last;
    ShowVehicle(currentlyDisplayedVehicle);
    if (P::GetUnlockedVehicle(currentVehicle)) LightsOnOther(currentVehicle);
    // ShowVehicle itself sets buttons, labels and controllers; the visible model is swapped here.
    ActivateOnlyModel(currentVehicle);
}

void MainMenuNEW::PreviousVehicleChange() {
    if (Vehicles.empty()) return;
    --currentlyDisplayedVehicle;
    --currentVehicle;
    // Stepping below the first vehicle gives -1, which is set back to 0.
    if (currentlyDisplayedVehicle < 0) currentlyDisplayedVehicle = currentVehicle = 0;
    ShowVehicle(currentlyDisplayedVehicle);
    if (P::GetUnlockedVehicle(currentVehicle)) LightsOnOther(currentVehicle);
    ActivateOnlyModel(currentVehicle);
}

void MainMenuNEW::BuyVehicle() {
    ClickSound();
    const int index = currentlyDisplayedVehicle;
    // A vehicle without a price is not for sale.
    if (index < 0 || index >= static_cast<int>(cost.size())) return;
    const int price = cost[static_cast<size_t>(index)];
    // A balance equal to the price is enough: 500 coins buy a vehicle that costs 500.
    if (P::GetCoinsAmount() < price) {
        platform::Debug::Log("CANT BUY IT NOW");
        GoTo(MenuState::NotEnoughCoinScreen);
    } else {
        P::SetUnlockedVehicle(index, true);
        P::ChangeCoinsAmount(-price);
        // Must come before LightsBlink_ON, which works on the stored selection.
        P::SetSelectedVehicle(index);
        if (buyButton) buyButton->interactable = false;
        // Flashes the stored selected vehicle: the one just bought.
        if (_VehicleSelection) _VehicleSelection->LightsBlink_ON();
        Show(ModificationBtn, true);
        if (selectButton) selectButton->interactable = true;
    }
    // Reached after a purchase and after a refusal, but not for a vehicle without a price.
    FixUpGUI();
}

void MainMenuNEW::VehicleParentON() {
    if (VehiclesParent) VehiclesParent->SetActive(true);
}

void MainMenuNEW::VehicleParentOFF() {
    if (VehiclesParent) VehiclesParent->SetActive(false);
}
