// Keeps a label of a screen-space canvas over a point of the 3D world: the
// target's position raised by `height`, as the main camera sees it. The
// label's graphic is hidden while the point is behind the camera or the
// target is gone. The label's anchors sit at the canvas's lower left.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class ScreenLabel : public platform::Behaviour {
public:
    CARPARK_REFLECT(ScreenLabel);
    platform::Ref<platform::Transform> target;
    float height = 2.2f;

    void LateUpdate() override;
};
