// Camera shake fix for a body the camera follows: its interpolation is
// switched off for one physics step and back on, which drops the stale
// pose the camera was shaking between.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class FrontCamera : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(FrontCamera);

    void FixShake();

private:
    platform::Routine ResetInterpolation();
};
