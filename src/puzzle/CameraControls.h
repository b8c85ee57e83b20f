// Drags an orthographic camera over a map with one finger, kept inside the
// map's rectangle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Velkor_slidebox {

class CameraControls : public platform::Behaviour {
public:
    CARPARK_REFLECT(CameraControls);
    float dragSpeed = 1.0f;
    platform::Vector2 sizeX;
    platform::Vector2 sizeY;
    // 0 both axes, 1 only x, 2 only y.
    int dragAxes = 0;
    platform::Bounds bounds;
    platform::Vector2 defaultPosition;

    void Start() override;
    void Update() override;

    float minX() const { return minX_; }
    float maxX() const { return maxX_; }
    float minY() const { return minY_; }
    float maxY() const { return maxY_; }

private:
    float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

}  // namespace Velkor_slidebox
