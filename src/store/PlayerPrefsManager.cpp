/*
 * Translates typed progress and settings calls into reads and writes of PlayerPrefs. Keys are put
 * together on each call from the shared parts, and nothing is cached here, so every getter reads
 * the store. A getter and its setter must build exactly the same key, and changing a part or its
 * order cuts players off from what they have already saved.
 */
#include "store/PlayerPrefsManager.h"

#include <limits>
#include <optional>

#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

namespace {

constexpr const char* kFirstTime = "FirstTime";
constexpr const char* kFreeClickOnce = "Free Click Once";

std::string Key(std::string_view a, std::string_view b = {}) {
    std::string k(a);
    k += b;
    return k;
}

// Appends the number as a decimal: "Mode_" and 3 give "Mode_3".
std::string Key(std::string_view a, int32_t n) {
    return Key(a, std::to_string(n));
}

bool GetFlag(const std::string& key) {
    return PlayerPrefs::GetInt(key) == 1;
}

// Indexed by the type's value, in the order of the enum.
std::optional<std::string_view> Suffix(ModificationType type) {
    // Must follow the enum's numbering, Camber 0, Paints 1, Rims 2; another order would read and
    // write the keys of a different type.
    static constexpr std::string_view suffixes[] = {
        PlayerPrefsManager::CAMBER, PlayerPrefsManager::PAINT, PlayerPrefsManager::RIMS};
    const auto i = static_cast<int32_t>(type);
    // The enum can carry any 32-bit number, so the index is checked before use. A new type needs
    // its suffix in the array and a higher bound here.
    if (i < 0 || i >= 3) return std::nullopt;
    return suffixes[i];
}

// Rims on vehicle 4 give "Selected_.rims_4".
std::string SelectedKey(std::string_view suffix, int32_t vehicleNo) {
    return Key(PlayerPrefsManager::SELECTED, suffix) + std::to_string(vehicleNo);
}

// The vehicle comes before the item: paint 7 of vehicle 3 is "Unlocked_.paint37".
std::string UnlockedKey(std::string_view suffix, int32_t vehicleNo, int32_t number) {
    return Key(PlayerPrefsManager::UNLOCKED, suffix) + std::to_string(vehicleNo) +
           std::to_string(number);
}

}  // namespace

int32_t PlayerPrefsManager::GetCoinsAmount() {
    return PlayerPrefs::GetInt(Key(COINS));
}

void PlayerPrefsManager::ChangeCoinsAmount(int32_t value) {
    // The sum is held to the 32-bit range the store keeps: an overflowing
    // reward must not turn a large balance into a debt.
    const int64_t sum = int64_t{GetCoinsAmount()} + value;
    // Added in 64 bits, where two 32-bit numbers cannot overflow, then clamped: 2147483600 plus
    // 100 stores 2147483647.
    const int64_t lo = std::numeric_limits<int32_t>::min();
    const int64_t hi = std::numeric_limits<int32_t>::max();
    PlayerPrefs::SetInt(Key(COINS), static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum));
}

void PlayerPrefsManager::SetSelectedMode(int32_t value) {
    PlayerPrefs::SetInt(Key(SELECTED, MODE), value);
}
int32_t PlayerPrefsManager::GetSelectedMode() {
    return PlayerPrefs::GetInt(Key(SELECTED, MODE));
}
void PlayerPrefsManager::SetSelectedLevel(int32_t value) {
    PlayerPrefs::SetInt(Key(SELECTED, LEVEL), value);
}
int32_t PlayerPrefsManager::GetSelectedLevel() {
    return PlayerPrefs::GetInt(Key(SELECTED, LEVEL));
}
void PlayerPrefsManager::SetSelectedVehicle(int32_t value) {
    PlayerPrefs::SetInt(Key(SELECTED, VEHICLE), value);
}
int32_t PlayerPrefsManager::GetSelectedVehicle() {
    return PlayerPrefs::GetInt(Key(SELECTED, VEHICLE));
}

// Writes only 1, so a mode once unlocked cannot be locked again through this class; the same holds
// for levels and modifications, while vehicles take a status.
void PlayerPrefsManager::SetModeUnlocked(int32_t value) {
    PlayerPrefs::SetInt(Key(MODE, value), 1);
}
bool PlayerPrefsManager::GetModeUnlocked(int32_t value) {
    return GetFlag(Key(MODE, value));
}
void PlayerPrefsManager::SetLevelUnlocked(int32_t levelValue) {
    PlayerPrefs::SetInt(Key(LEVEL, levelValue), 1);
}
bool PlayerPrefsManager::GetLevelUnlocked(int32_t levelValue) {
    return GetFlag(Key(LEVEL, levelValue));
}
// The parts stand in the opposite order to the modification keys: vehicle 5 is
// "Vehicle_Unlocked_5".
void PlayerPrefsManager::SetUnlockedVehicle(int32_t value, bool status) {
    PlayerPrefs::SetInt(Key(VEHICLE, UNLOCKED) + std::to_string(value), status ? 1 : 0);
}
bool PlayerPrefsManager::GetUnlockedVehicle(int32_t value) {
    return GetFlag(Key(VEHICLE, UNLOCKED) + std::to_string(value));
}

void PlayerPrefsManager::SetControls(int32_t value) {
    PlayerPrefs::SetInt(Key(CONTROLS), value);
}
int32_t PlayerPrefsManager::GetControls() {
    return PlayerPrefs::GetInt(Key(CONTROLS));
}
void PlayerPrefsManager::SetGraphics(int32_t value) {
    PlayerPrefs::SetInt(Key(GRAPHICS), value);
}
int32_t PlayerPrefsManager::GetGraphics() {
    return PlayerPrefs::GetInt(Key(GRAPHICS));
}

void PlayerPrefsManager::SetSensitivity(int32_t value) {
    PlayerPrefs::SetInt(Key(SENSITIVITY), value);
}
float PlayerPrefsManager::GetSensitivity() {
    const std::string key = Key(SENSITIVITY);
    // HasKey tells a stored 0 from a setting never made, so a player's choice of 0 is not replaced
    // by the default. The value is kept as an int and only converted on return.
    return PlayerPrefs::HasKey(key) ? static_cast<float>(PlayerPrefs::GetInt(key)) : 5.0f;
}

void PlayerPrefsManager::SetVolume(float value) {
    PlayerPrefs::SetFloat(Key(VOLUME), value);
}
float PlayerPrefsManager::GetVolume() {
    const std::string key = Key(VOLUME);
    // Tested by key for the same reason: a volume of 0 must stay mute.
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetFloat(key) : 1.0f;
}

void PlayerPrefsManager::SetSelectedModification(int32_t number, ModificationType type,
                                                 int32_t vehicleNo) {
    if (auto suffix = Suffix(type)) PlayerPrefs::SetInt(SelectedKey(*suffix, vehicleNo), number);
}

int32_t PlayerPrefsManager::GetSelectedModification(ModificationType type, int32_t vehicleNo) {
    auto suffix = Suffix(type);
    return suffix ? PlayerPrefs::GetInt(SelectedKey(*suffix, vehicleNo)) : 0;
}

void PlayerPrefsManager::SetUnlockedModification(int32_t number, ModificationType type,
                                                 int32_t vehicleNo) {
    if (auto suffix = Suffix(type)) PlayerPrefs::SetInt(UnlockedKey(*suffix, vehicleNo, number), 1);
}

bool PlayerPrefsManager::GetUnlockedModification(ModificationType type, int32_t vehicleNo,
                                                 int32_t modificationNumber) {
    auto suffix = Suffix(type);
    return suffix && GetFlag(UnlockedKey(*suffix, vehicleNo, modificationNumber));
}

// Folds the three controls into one flag. With 0 stored, pressing Rewind writes 1; letting go of
// it while Forward is still held writes nothing, and releasing both writes 0.
void PlayerPrefsManager::SetRewindClearChecks(bool movingClick, bool Rewind, bool Forward) {
    const std::string key = Key(REWIND);
    const bool inUse = PlayerPrefs::GetInt(key) == 1;
    const bool anyOn = movingClick || Rewind || Forward;
    if (anyOn != inUse) PlayerPrefs::SetInt(key, anyOn ? 1 : 0);
}

bool PlayerPrefsManager::GetRewindClearChecks() {
    return GetFlag(Key(REWIND));
}

// Asking uses up the answer: the key's presence is what counts, not its value, and the first call
// creates it. A caller that needs the result twice must keep it.
bool PlayerPrefsManager::FirstTime() {
    if (PlayerPrefs::HasKey(kFirstTime)) return false;
    PlayerPrefs::SetInt(kFirstTime, 1);
    return true;
}

void PlayerPrefsManager::SetFreeOnceClick() {
    PlayerPrefs::SetInt(kFreeClickOnce, 1);
}
bool PlayerPrefsManager::GetFreeOnceClick() {
    return GetFlag(kFreeClickOnce);
}
