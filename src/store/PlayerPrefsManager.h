// The progress store of the driving game: the keys that several components
// share (coins, selections, unlocks, modifications, settings, one-shot flags),
// over the engine's preference store. Flags are ints, true only for exactly 1.
// Numbers are appended to keys as plain decimals, so two numbers in a row can
// run together (vehicle 1 item 12 and vehicle 11 item 2 share a key); that is
// the stored format and stays so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/ModificationType.h"

class PlayerPrefsManager {
public:
    PlayerPrefsManager() = delete;

    // The parts the keys are built from.
    static constexpr std::string_view VOLUME = "Volume";
    static constexpr std::string_view COINS = "Coins";
    static constexpr std::string_view MODE = "Mode_";
    static constexpr std::string_view LEVEL = "Level_";
    static constexpr std::string_view SELECTED = "Selected_";
    static constexpr std::string_view VEHICLE = "Vehicle_";
    static constexpr std::string_view UNLOCKED = "Unlocked_";
    static constexpr std::string_view CONTROLS = "Controls_";
    static constexpr std::string_view GRAPHICS = "Graphics_";
    static constexpr std::string_view SENSITIVITY = "Sensitivity_";
    static constexpr std::string_view RIMS = ".rims_";
    static constexpr std::string_view CAMBER = ".camber";
    static constexpr std::string_view PAINT = ".paint";
    static constexpr std::string_view REWIND = "rewind_";

    static int32_t GetCoinsAmount();
    // Adds `value` to the balance (negative spends). Callers that spend check
    // the balance first; the balance may go below 0.
    static void ChangeCoinsAmount(int32_t value);

    static void SetSelectedMode(int32_t value);
    static int32_t GetSelectedMode();
    static void SetSelectedLevel(int32_t value);
    static int32_t GetSelectedLevel();
    static void SetSelectedVehicle(int32_t value);
    static int32_t GetSelectedVehicle();

    static void SetModeUnlocked(int32_t value);
    static bool GetModeUnlocked(int32_t value);
    static void SetLevelUnlocked(int32_t levelValue);
    static bool GetLevelUnlocked(int32_t levelValue);
    static void SetUnlockedVehicle(int32_t value, bool status);
    static bool GetUnlockedVehicle(int32_t value);

    static void SetControls(int32_t value);
    static int32_t GetControls();
    static void SetGraphics(int32_t value);
    static int32_t GetGraphics();
    static void SetSensitivity(int32_t value);
    // 5 until a sensitivity has been stored.
    static float GetSensitivity();
    static void SetVolume(float value);
    // 1 until a volume has been stored.
    static float GetVolume();

    // A type outside Camber..Rims has no key: setters write nothing, getters
    // read 0 / false.
    static void SetSelectedModification(int32_t number, ModificationType type, int32_t vehicleNo);
    static int32_t GetSelectedModification(ModificationType type, int32_t vehicleNo);
    static void SetUnlockedModification(int32_t number, ModificationType type, int32_t vehicleNo);
    static bool GetUnlockedModification(ModificationType type, int32_t vehicleNo,
                                        int32_t modificationNumber);

    // "rewind_" is 1 while any of the three rewind controls is in use; written
    // only when that changes.
    static void SetRewindClearChecks(bool movingClick, bool Rewind, bool Forward);
    static bool GetRewindClearChecks();

    // True exactly once per installation, to whichever caller asks first.
    static bool FirstTime();

    static void SetFreeOnceClick();
    static bool GetFreeOnceClick();
};
