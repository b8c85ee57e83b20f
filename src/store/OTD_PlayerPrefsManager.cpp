/*
 * Stores the one-touch selections as two ints in PlayerPrefs, under fixed keys and without a range
 * check.
 */
#include "store/OTD_PlayerPrefsManager.h"

#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

namespace {
// Differs from the driving game's "Selected_Vehicle_", so choosing a vehicle in one mode leaves
// the other's choice alone.
constexpr const char* kSelectedVehicle = "SelectedVehicle";
constexpr const char* kSelectedLevel = "SelectedLevel_OTD";
}  // namespace

int32_t OTD_PlayerPrefsManager::GetSelectedVehicle() {
    return PlayerPrefs::GetInt(kSelectedVehicle);
}
void OTD_PlayerPrefsManager::SetSelectedVehicle(int32_t number) {
    PlayerPrefs::SetInt(kSelectedVehicle, number);
}
int32_t OTD_PlayerPrefsManager::GetSelectedLevel() {
    return PlayerPrefs::GetInt(kSelectedLevel);
}
void OTD_PlayerPrefsManager::SetSelectedLevel(int32_t number) {
    PlayerPrefs::SetInt(kSelectedLevel, number);
}
