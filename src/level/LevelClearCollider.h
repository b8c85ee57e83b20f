// A trigger that clears the level when the player's car enters it (a deck
// slot, a finish line): the clear camera goes up and the clear follows 1.5 s later.
#pragma once

#include "level/GameControllerNEW.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class LevelClearCollider : public platform::Behaviour {
public:
    CARPARK_REFLECT(LevelClearCollider);
    platform::Ref<GameControllerNEW> _gameManager;

    void OnTriggerEnter(platform::Collider* other) override;
};
