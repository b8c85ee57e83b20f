// On the player vehicle of a one-touch level: with isDontRewind on, every
// collision (repeated ones too, except with "ToIgnore" objects) paints the
// hit object, drops a marker above the contact point that turns to the
// camera and shakes, and costs a hit. Off, it ignores collisions and the
// controller's own path (one hit per object) counts alone.
#pragma once

#include <memory>

#include "onetouch/OTD_GameController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"

class OTD_CollisionControl : public platform::Behaviour {
public:
    CARPARK_REFLECT(OTD_CollisionControl);
    std::shared_ptr<platform::Material> onHitMaterial;
    platform::Ref<platform::GameObject> collisionObject;
    platform::Ref<platform::Transform> mainCamera;
    platform::Ref<OTD_GameController> _gameManager;
    bool isDontRewind = false;

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    void HitEffect(const platform::Collision& collision);
};
