// A traffic light on a 5 s timer: red (its first child, a stop barrier,
// shown) from the start, then green (barrier hidden), and so on. The colour
// is its renderer's, and its Light's when it has one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TrafficLight : public platform::Behaviour {
public:
    CARPARK_REFLECT(TrafficLight);

    static constexpr float kPeriod = 5.0f;

    void Switch();
    platform::Color color() const;

    void Start() override;

private:
    void SetColor(platform::Color c);
};
