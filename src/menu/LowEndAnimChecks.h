// On a looping UI animation: stops it on low-end devices. A device with at
// most 1024 MB is marked low-end here too, for scenes reached without the
// boot scene's check.
#pragma once

#include "platform/core/Component.h"

class LowEndAnimChecks : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(LowEndAnimChecks);

    void Start() override;
};
