// The garage showroom of the menu: the row of vehicle models, the vehicle on
// display with its name, price and buy, select and modification buttons, the
// camera rig that frames it and the texture that dresses it.
//
// A collaborator of the menu controller: MainMenuNEW derives from it, so its
// fields are the controller's fields in the scene file and its public
// operations the controller's showroom handlers. The controller's button
// tables reach the rest through the protected operations below; the showroom
// asks its owner for one thing, the labels that follow the displayed vehicle.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class FixTexture;
class MainMenuNEW;
class VehicleSelectionVossel;

class MenuShowroom {
public:
    // Index of the displayed vehicle; currentlyDisplayedVehicle is the one
    // paging counts with, kept equal to it.
    int currentVehicle = 0;
    int currentlyDisplayedVehicle = 0;
    int lastSelectedUnlockedVehicle = 0;
    // One model per vehicle index, each with a CarController.
    std::vector<platform::Ref<platform::GameObject>> Vehicles;
    std::vector<int> cost;
    std::vector<platform::Ref<platform::Text>> PriceText;
    platform::Ref<platform::Text> VehicleName;
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Button> selectButton;
    platform::Ref<platform::GameObject> ModificationBtn;
    // The lock shown beside the price of a vehicle the player does not own.
    platform::Ref<platform::GameObject> lockIcon;
    // Parent of every model; optional.
    platform::Ref<platform::GameObject> VehiclesParent;
    platform::Ref<VehicleSelectionVossel> _VehicleSelection;
    platform::Ref<FixTexture> _fixTexture;

    // Puts the buttons, the name and the texture of vehicle `number` up and
    // frames it; does not change which model is active.
    void ShowVehicle(int number);
    // Paging along the row; both stop at the ends.
    void NextVehicleChange();
    void PreviousVehicleChange();
    void VehicleParentON();
    void VehicleParentOFF();

    // The showroom's fields and handlers, registered as the menu controller's.
    static void Reflect(platform::ComponentBuilder<MainMenuNEW>& r);

protected:
    MenuShowroom() = default;
    ~MenuShowroom() = default;
    MenuShowroom(const MenuShowroom&) = delete;
    MenuShowroom& operator=(const MenuShowroom&) = delete;

    // The last step of ShowVehicle: the owner refreshes its coin labels and
    // the price labels (WritePrice).
    virtual void VehicleShown() = 0;

    enum class Purchase { NotForSale, TooDear, Bought };
    // Buys the displayed vehicle when the stored coins cover its price: it is
    // then owned and selected, its lights flash and its buttons change.
    Purchase BuyDisplayed();

    // The price labels show the price of the displayed vehicle.
    void WritePrice();
    // The start of the menu on `vehicle`, before anything is shown.
    void StartAt(int vehicle);
    // Only `vehicle`'s model active, then shown.
    void PutOnDisplay(int vehicle);
    // The displayed vehicle shown and framed again, as the garage is entered.
    void Redisplay();
    // The displayed vehicle stored as the one to play with.
    void SelectDisplayed();
    // VehiclesParent on or off, when there is one.
    void ShowModels(bool on);
    void LightsOnWhenOwned(int vehicle);
    void LightsOffOther(int vehicle);
    // Into the modification shop: showroom lights off, the displayed model's
    // controller on; and back out again.
    void ReadyForShop();
    void BackFromShop();

private:
    using ReflectSelf = MenuShowroom;

    void SetControllerEnabled(int vehicle, bool on);
    void ActivateOnlyModel(int vehicle);
    void LightsOnOther(int vehicle);
};
