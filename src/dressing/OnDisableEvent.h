// A scene event `eventDelay` seconds after each time the object becomes inactive.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class OnDisableEvent : public platform::Behaviour {
public:
    CARPARK_REFLECT(OnDisableEvent);
    float eventDelay = 0.0f;
    platform::Event<> eventToCall;

    void OnDisable() override;
    void CallEvent();
};
