// A trigger zone round a passable obstacle: while the player's car is in it
// the obstacle is see-through and lets the car through. Its look comes back
// after 5 s or when something leaves the zone; the player's collider keeps
// passing through it for good.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class CarCollision : public platform::MonoBehaviour {
public:
    CARPARK_REFLECT(CarCollision);
    std::shared_ptr<platform::Material> transparentMaterial;
    platform::Ref<platform::Collider> CollisionCollider;
    std::vector<std::shared_ptr<platform::Material>> originalMaterials;
    platform::Ref<platform::MeshRenderer> meshRenderer;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    void RestoreMaterials();
    // Player colliders let through; ignoring lasts only while both colliders
    // stay in the world, so it is made again when the obstacle comes back.
    std::vector<platform::Ref<platform::Collider>> passed_;
    platform::Routine RestoreAfter(float seconds);
};
