// Scene queries and global settings of the 3D physics. Queries see the
// world as of the last step (plus colliders enabled since); SyncTransforms
// pushes transforms moved since then.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;

    // Closest hit within maxDistance; a collider the ray starts inside is not hit.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // As Raycast, passing through every collider of the body `ignore` (null:
    // none), which is never shape-tested: a body looking out from inside itself.
    static bool RaycastIgnoring(const Rigidbody* ignore, Vector3 origin, Vector3 direction, RaycastHit& hit,
                                float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it overlaps at the start are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, by instance id.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // Stops (or restarts) contacts and triggers between two colliders. It
    // holds while both stay enabled; a pair in contact is dropped without exit.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static void SyncTransforms();

    // Back to the defaults (a reset hook).
    static void ResetSettings();
};

}  // namespace platform
