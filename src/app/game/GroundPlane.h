// Points and directions on the ground plane, where the autopilots plan.
#pragma once

#include "platform/core/Math.h"

namespace carpark {

inline platform::Vector3 Flat(platform::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The unit direction of `v` on the ground; forward when it has none.
inline platform::Vector3 FlatDirection(platform::Vector3 v) {
    v = Flat(v);
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : platform::Vector3::forward();
}

}  // namespace carpark
