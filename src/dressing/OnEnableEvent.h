// A scene event `eventDelay` seconds after each time the object becomes active.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnEnableEvent : public platform::Behaviour {
public:
    CARPARK_REFLECT(OnEnableEvent);
    float eventDelay = 0.0f;
    platform::Event<> eventToCall;

    void OnEnable() override;
    void CallEvent();
};
