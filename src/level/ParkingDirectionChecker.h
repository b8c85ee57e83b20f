// Checks that the vehicle faces the way of the spot, and keeps the player's
// health (crashes left) with its on-screen counter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class ParkingDirectionChecker : public platform::Behaviour {
public:
    CARPARK_REFLECT(ParkingDirectionChecker);
    platform::Ref<platform::GameObject> _finalParking;
    platform::Ref<platform::GameObject> _playerRef;
    platform::Ref<platform::GameObject> WrongDirection;
    platform::Ref<platform::GameObject> HealthPanel;
    platform::Ref<platform::Text> HealthText;
    int counter = 3;

    void Start() override;

    // Yaw difference d in [0, 360): correct when d < 90 or d > 270; the
    // wrong-direction prompt shows otherwise.
    bool IsParkingCorrect();
    void PromptMsgOff();
    void ReducePlayerHealth();
    void StopAnim();
    void FindPlayer();
};
