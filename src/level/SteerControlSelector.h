// The first level with this component after installation switches the
// player to the steering wheel; later levels leave the choice alone.
#pragma once

#include "level/GameControllerNEW.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SteerControlSelector : public platform::Behaviour {
public:
    CARPARK_REFLECT(SteerControlSelector);
    platform::Ref<GameControllerNEW> _gameManager;

    void Start() override;
};
