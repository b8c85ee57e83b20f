// The level's performance switches: the draw distance of the level's
// camera by device tier, sound and music off on low-end devices, the camera
// object switched off while paused, and heavy scenery dropped when the
// result panel opens. The level controller calls DisableThese,
// EnableThese and DestroyThese; the rest is bound to UI events.
#pragma once

#include <vector>

#include "platform/cameras/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class GameControllerNEW;

class Optimization : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(Optimization);
    platform::Ref<platform::VirtualCamera> _camera;
    platform::Ref<GameControllerNEW> _gameManager;
    platform::Ref<platform::GameObject> ENV;  // found 2 s after start by its tag
    std::vector<platform::Ref<platform::GameObject>> ToDestroy;
    platform::Ref<platform::GameObject> Camera;

    void Start() override;

    void DisableThese();
    void EnableThese();
    void DestroyThese();
    void ReduceCameraFar();
    void IncreaseCameraFar();
    // Start's work without the scenery search.
    void InitialChecks();
    void MusicSoundsOFF();
    void FindEnvironment();
};
