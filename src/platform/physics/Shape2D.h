// Engine side: the world-space geometry of a 2D collider (an oriented box or
// a circle) and the tests the 2D world and queries need.
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct Shape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 center;
    Vector2 axisX{1, 0}, axisY{0, 1};  // box axes, unit length
    Vector2 half;                      // box half extents
    float radius = 0;                  // circle

    // Axis-aligned bounds.
    Vector2 Min() const;
    Vector2 Max() const;
    bool Contains(Vector2 p) const;
    // Entry distance of a ray (unit direction) within maxDistance; a ray from
    // inside enters at 0 with the normal against the direction.
    bool Raycast(Vector2 origin, Vector2 dir, float maxDistance, float& distance, Vector2& normal) const;
};

// Overlap of two shapes: `normal` points from a to b, `depth` > 0 while they overlap.
struct Manifold2D {
    Vector2 normal;
    float depth = 0;
    Vector2 point;
};
bool Overlap(const Shape2D& a, const Shape2D& b, Manifold2D& m);

}  // namespace platform
