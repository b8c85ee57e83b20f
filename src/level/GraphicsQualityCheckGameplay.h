// In a level scene: the draw distance of the level's virtual cameras by the
// device's memory, shortest in the levels with the heaviest scenery.
#pragma once

#include <vector>

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameControllerNEW;

class GraphicsQualityCheckGameplay : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(GraphicsQualityCheckGameplay);
    std::vector<platform::Ref<platform::VirtualCamera>> _mainCamera;
    platform::Ref<GameControllerNEW> _gameManager;
    bool isVeryLow = false;

    void Start() override;

    // The far clip plane for a device with `memoryMB` in level `levelNo`.
    static float DrawDistance(int memoryMB, int levelNo);
    static bool IsVeryLowLevel(int levelNo);
};
