// The activation zone before a fifth-wheel bay (a trigger volume): the
// first time the player's car enters it the fifth wheel is lowered, the car
// is brought to the adjusted pose over 1 s and the level's objects for the
// manoeuvre are switched.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

class FifthWheel;

class Activate5thWheelControls : public platform::Behaviour {
public:
    CARPARK_REFLECT(Activate5thWheelControls);
    platform::Ref<FifthWheel> _5thWheel;
    platform::Ref<platform::GameObject> _player;
    bool isActiveOnStart = false;
    bool inGameBtnON = false;
    bool isOnce = true;
    platform::Ref<platform::GameObject> _carControls;
    platform::Ref<platform::Transform> _adjustedPosition;
    std::vector<platform::Ref<platform::GameObject>> ObjectstoDisable;
    std::vector<platform::Ref<platform::GameObject>> ObjectstoEnable;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void FindReferences();
};
