// Boot-scene step that leaves for the menu built for the device's tier. It
// reads "LowEndDevice", so the boot scene places it after DeviceChecker.
#pragma once

#include "platform/core/Component.h"
#include "store/GameModes.h"

class LoadNextScene : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(LoadNextScene);
    // Forces the low-end menu on any device (for trying it out).
    bool isLowEndTest = false;
    // Build index of the low-end menu.
    int LowEndMenuIndex = GameScenes::LowEndMenu;

    void Start() override;

    // The menu this start goes to: LowEndMenuIndex or the ordinary menu.
    int MenuIndex() const;
};
