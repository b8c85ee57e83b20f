// The vehicle and level chosen for the one-touch mode.
#pragma once

#include <cstdint>

class OTD_PlayerPrefsManager {
public:
    OTD_PlayerPrefsManager() = delete;

    static int32_t GetSelectedVehicle();
    static void SetSelectedVehicle(int32_t number);
    // 0-based one-touch level.
    static int32_t GetSelectedLevel();
    static void SetSelectedLevel(int32_t number);
};
