/*
 * Moves its own object to a vehicle's viewing point with two one-second tweens and switches that
 * vehicle's light objects. The methods without a vehicle argument read the stored selection at the
 * moment they run. The light methods all end in SetLights, which ignores an index outside the
 * list.
 */
#include "menu/VehicleSelectionVossel.h"

#include "platform/core/Reflection.h"
#include "platform/tween/TweenShortcuts.h"
#include "store/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void VehicleSelectionVossel::Start() {
    // Only vehicle 0 gets the opening flashes; with another selection the lights stay as the scene
    // has them.
    if (P::GetSelectedVehicle() == 0) LightsBlink_ON();
}

void VehicleSelectionVossel::FocusedVehicle(int VehicleNumber) {
    // A bad index or an empty point returns before the kills below, so a glide under way carries
    // on to its old target.
    if (VehicleNumber < 0 || VehicleNumber >= static_cast<int>(points.size())) return;
    platform::Transform* point = points[static_cast<size_t>(VehicleNumber)].get();
    if (!point) return;
    // A new focus replaces one still under way, so the two never pull apart.
    move_.Kill();
    rotate_.Kill();
    move_ = platform::DOMove(transform(), point->position(), 1.0f);
    rotate_ = platform::DORotate(transform(), point->eulerAngles(), 1.0f);
}

void VehicleSelectionVossel::FocusedVehGarage() {
    FocusedVehicle(P::GetSelectedVehicle());
}

void VehicleSelectionVossel::SetLights(int vehicle, bool on) {
    if (vehicle < 0 || vehicle >= static_cast<int>(CarLights.size())) return;
    for (const auto& light : CarLights[static_cast<size_t>(vehicle)].Lights)
        if (light) light->SetActive(on);
}

void VehicleSelectionVossel::LightsON() {
    SetLights(P::GetSelectedVehicle(), true);
}
void VehicleSelectionVossel::LightsOFF() {
    SetLights(P::GetSelectedVehicle(), false);
}
void VehicleSelectionVossel::LightsON_other(int veh) {
    SetLights(veh, true);
}
void VehicleSelectionVossel::LightsOFF_other(int prevVehicle) {
    SetLights(prevVehicle, false);
}

void VehicleSelectionVossel::LightsBlink_ON() {
    // Each timed call reads the selection anew. If it changes between flashes, the remaining ones
    // fall on the new vehicle and the old one keeps its last light state.
    Invoke(&VehicleSelectionVossel::LightsON, 0.5f);
    Invoke(&VehicleSelectionVossel::LightsOFF, 1.0f);
    Invoke(&VehicleSelectionVossel::LightsON, 1.5f);
    Invoke(&VehicleSelectionVossel::LightsOFF, 2.0f);
    Invoke(&VehicleSelectionVossel::LightsON, 2.5f);
}

void VehicleSelectionVossel::carLights::Reflect(
    platform::RecordBuilder<VehicleSelectionVossel::carLights>& r) {
    r.FIELD(Lights);
}

void VehicleSelectionVossel::Reflect(platform::ComponentBuilder<VehicleSelectionVossel>& r) {
    r.FIELD(CarLights);
    r.FIELD(points);
    r.METHOD(FocusedVehicle);
    r.METHOD(FocusedVehGarage);
    r.METHOD(LightsON);
    r.METHOD(LightsOFF);
    r.METHOD(LightsON_other);
    r.METHOD(LightsOFF_other);
    r.METHOD(LightsBlink_ON);
}
