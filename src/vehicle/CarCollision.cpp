/*
 * Entry of the player swaps the obstacle's materials and takes its collider out of the way; a
 * trigger exit or the timer puts the materials back. Both ways back use the list that Start
 * recorded, and passed_ carries the player's colliders from entry to exit.
 */
#include "vehicle/CarCollision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kSeeThroughSeconds = 5.0f;
}  // namespace

void CarCollision::Start() {
    if (meshRenderer) {
        meshRenderer = platform::Ref<platform::MeshRenderer>(
            meshRenderer->gameObject()->GetComponent<platform::MeshRenderer>());
        // Taken before any swap, so the list holds the normal look; it replaces a list set in the
        // scene.
        if (meshRenderer) originalMaterials = meshRenderer->sharedMaterials();
    }
}

void CarCollision::OnTriggerEnter(platform::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (CollisionCollider) {
        // Out of the world first: leaving it would drop the ignored pair.
        CollisionCollider->SetEnabled(false);
        platform::Physics::IgnoreCollision(other, CollisionCollider.get(), true);
        passed_.emplace_back(other);
    }
    if (meshRenderer) {
        // One entry per material slot, so a renderer with 3 materials gets transparentMaterial
        // three times and no part stays opaque.
        std::vector<std::shared_ptr<platform::Material>> see(meshRenderer->sharedMaterials().size(),
                                                             transparentMaterial);
        meshRenderer->SetSharedMaterials(std::move(see));
    }
    StartCoroutine(RestoreAfter(kSeeThroughSeconds));
}

void CarCollision::OnTriggerExit(platform::Collider*) {
    if (CollisionCollider) {
        CollisionCollider->SetEnabled(true);
        // A collider destroyed since its entry leaves an empty Ref, which is skipped.
        for (const auto& c : passed_)
            if (c) platform::Physics::IgnoreCollision(c.get(), CollisionCollider.get(), true);
    }
    RestoreMaterials();
}

void CarCollision::RestoreMaterials() {
    if (meshRenderer) meshRenderer->SetSharedMaterials(originalMaterials);
}

platform::Routine CarCollision::RestoreAfter(float seconds) {
    // Only the look returns after the wait; the collider stays disabled until a trigger exit.
    co_await platform::WaitForSeconds(seconds);
    RestoreMaterials();
}

void CarCollision::Reflect(platform::ComponentBuilder<CarCollision>& r) {
    r.FIELD(transparentMaterial);
    r.FIELD(CollisionCollider);
    r.FIELD(originalMaterials);
    r.FIELD(meshRenderer);
}
