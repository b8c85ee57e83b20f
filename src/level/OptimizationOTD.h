// The one-touch scene's performance switches: the camera object off while
// paused and heavy scenery dropped when a result shows. Bound to that
// scene's UI events.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class OptimizationOTD : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(OptimizationOTD);
    platform::Ref<platform::Behaviour> _gameManager;  // the one-touch controller
    std::vector<platform::Ref<platform::GameObject>> ToDestroy;
    platform::Ref<platform::GameObject> Camera;

    void DisableThese();
    void EnableThese();
    void DestroyThese();
};
