// A spinning prop: turns about its own axes by `axis` degrees per second,
// after every other frame update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class rotate : public platform::Behaviour {
public:
    CARPARK_REFLECT(rotate);
    platform::Vector3 axis;

    void LateUpdate() override;
};
