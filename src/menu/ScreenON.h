// Keeps the screen awake while its scene runs.
#pragma once

#include "platform/core/Component.h"

class ScreenON : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(ScreenON);

    void Start() override;
};
