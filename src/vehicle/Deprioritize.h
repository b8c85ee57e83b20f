// On a cut-scene virtual camera: hands the view back (priority 0)
// `timeDelay` seconds after it starts.
#pragma once

#include "platform/core/Component.h"

class Deprioritize : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(Deprioritize);
    float timeDelay = 4.0f;

    void Start() override;
    void Lower();
};
