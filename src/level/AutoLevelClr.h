// A drive that needs no bay (a tutorial run): the level clears itself 20 s
// after it starts. A level that has failed by then stays failed.
#pragma once

#include "level/GameControllerNEW.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AutoLevelClr : public platform::Behaviour {
public:
    CARPARK_REFLECT(AutoLevelClr);
    static constexpr float kDelay = 20.0f;
    platform::Ref<GameControllerNEW> _gameManager;

    void Start() override;
    void ClearLevel();
};
