// In the menu scene: the graphics level, the engine's quality level and the
// menu camera's draw distance follow the device's memory, over whatever the
// player chose, at every start of the scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

class MainMenuNEW;

class GraphicsQualityCheckMenu : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(GraphicsQualityCheckMenu);
    platform::Ref<MainMenuNEW> _mainMenu;
    platform::Ref<platform::Camera> _mainCamera;

    void Start() override;
};
