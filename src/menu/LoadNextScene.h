// Boot-scene step that leaves for the menu built for the device's tier. It
// reads "LowEndDevice", so the boot scene places it after DeviceChecker.
// While the menu loads, an optional bar fills with the load's progress and
// an optional label shows it in percent.
#pragma once

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/GameModes.h"

class LoadNextScene : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(LoadNextScene);
    // Forces the low-end menu on any device (for trying it out).
    bool isLowEndTest = false;
    // Build index of the low-end menu.
    int LowEndMenuIndex = GameScenes::LowEndMenu;
    platform::Ref<platform::Image> progressBar;
    platform::Ref<platform::Text> progressText;

    void Start() override;
    void Update() override;

    // The menu this start goes to: LowEndMenuIndex or the ordinary menu.
    int MenuIndex() const;

private:
    void ShowProgress(float progress);
    std::shared_ptr<platform::AsyncOperation> load_;
};
