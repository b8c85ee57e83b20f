/*
 * Keeps the player's gearbox choice in the preferences and turns it into two vehicle settings. Raw
 * numbers are stored and returned unchanged; they are narrowed to a known mode only when applied
 * or labelled.
 */
#include "vehicle/GearboxMode.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehiclekit/VehicleSettings.h"
#include "store/StoreKeys.h"

using platform::PlayerPrefs;
using platform::VehicleSettings;

namespace GearboxMode {

namespace {

int Normal(int mode) { return mode == Manual || mode == SemiAuto ? mode : Automatic; }

}  // namespace

int Stored() {
    return PlayerPrefs::HasKey(StoreKeys::GearBoxEntry) ? PlayerPrefs::GetInt(StoreKeys::GearBoxEntry) : SemiAuto;
}

void Store(int mode) {
    PlayerPrefs::SetInt(StoreKeys::GearBoxEntry, mode);
    Apply(mode);
}

void Apply(int mode) {
    mode = Normal(mode);
    VehicleSettings::useAutomaticGear = mode != Manual;
    VehicleSettings::autoReverse = mode == Automatic;
}

// Cycles 0, 1, 2, 0. Numbers outside the range, such as -1 or 7, restart at manual.
int Next(int mode) { return mode >= Automatic || mode < Manual ? Manual : mode + 1; }

std::string_view Label(int mode) {
    switch (Normal(mode)) {
        case Manual:
            return "MANUAL";
        case SemiAuto:
            return "SEMI - AUTO";
        default:
            return "AUTOMATIC";
    }
}

}  // namespace GearboxMode
