// A numeric countdown on screen: it shows countdownTime, takes one off
// every countDelay seconds of game time (nothing while paused) and fires
// its zero event when nothing is left.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class Countdown : public platform::Behaviour {
public:
    CARPARK_REFLECT(Countdown);
    float countdownTime = 3.0f;
    float countDelay = 20.0f;
    platform::Ref<platform::Text> countdownText;
    platform::Event<> onZero;
    std::string goText = "Go!";

    void Start() override;

    void CountdownUpdate();
    // Takes the countdown off the screen 2 s later.
    void StartRace();
    void HideCountdown();

private:
    void Show(const std::string& s);
};
