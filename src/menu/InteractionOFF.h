// Guards a button against double taps: a tap makes it not interactable for 3 s.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class InteractionOFF : public platform::Behaviour {
public:
    CARPARK_REFLECT(InteractionOFF);
    static constexpr float kLockSeconds = 3.0f;

    void InteractionOff();

private:
    void InteractionOn();
};
