// On a cut-scene virtual camera: hands the view back (priority 0)
// `timetoDisable` seconds after it starts, or 1.3 s after ManualDisable()
// when isCallManually is set.
#pragma once

#include "platform/core/Component.h"

class DisableAfterTime : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(DisableAfterTime);
    float timetoDisable = 0.0f;
    bool isCallManually = false;

    void Start() override;
    void ManualDisable();
    void Lower();
};
