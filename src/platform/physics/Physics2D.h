// Queries and settings of the 2D world. Queries read the colliders where
// their transforms are now.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Physics2DTypes.h"

namespace platform {

class Collider2D;

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static inline Vector2 gravity{0.0f, -9.81f};
    static inline bool queriesHitTriggers = true;
    // Whether a ray that starts inside a collider hits it (at distance 0).
    static inline bool queriesStartInColliders = true;

    // The collider under the point with the lowest Z, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    // The nearest hit; test the result like a bool.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Back to the defaults (a reset hook).
    static void ResetSettings();
};

}  // namespace platform
