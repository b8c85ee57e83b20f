/*
 * Turns a collision of the player's car into a visible mark and a counted hit. OnCollisionEnter
 * filters the contact, HitEffect paints the object and places the marker, and GotHit on the
 * controller then does the counting.
 */
#include "onetouch/OTD_CollisionControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/TweenShortcuts.h"

using platform::GameObject;
using platform::Vector3;

void OTD_CollisionControl::Start() {
    // Searched for only when the scene has not set them.
    if (!mainCamera)
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) mainCamera = cam->transform();
    if (!_gameManager) _gameManager = GameObject::FindObjectOfType<OTD_GameController>();
}

void OTD_CollisionControl::OnCollisionEnter(const platform::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->CompareTag("ToIgnore")) return;
    if (!isDontRewind) return;
    // HitEffect reads contact 0, so a collision without contacts must stop here.
    if (collision.contactCount() == 0) return;
    HitEffect(collision);
    if (_gameManager) _gameManager->GotHit();
}

void OTD_CollisionControl::HitEffect(const platform::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (auto* r = other->GetComponent<platform::MeshRenderer>(); r && onHitMaterial)
        r->SetSharedMaterial(onHitMaterial);
    if (!collisionObject) return;
    // A contact at height 0.2 puts the marker at height 1.7.
    const Vector3 at = collision.GetContact(0).point + Vector3(0.0f, 1.5f, 0.0f);
    GameObject* marker = platform::Instantiate(collisionObject.get(), at, other->transform()->rotation());
    if (!marker) return;
    platform::Transform* t = marker->transform();
    if (mainCamera) platform::DOLookAt(t, mainCamera->position(), 1.0f, Vector3::up());
    // The shake begins after two seconds, when the one-second turn to the camera is already over.
    platform::DOTween::Sequence().AppendInterval(2.0f).Append(platform::DOShakeScale(t, 2.0f, 1.0f, 10, 45.0f, true));
}

void OTD_CollisionControl::Reflect(platform::ComponentBuilder<OTD_CollisionControl>& r) {
    r.FIELD(onHitMaterial);
    r.FIELD(collisionObject);
    r.FIELD(mainCamera);
    r.FIELD(_gameManager);
    r.FIELD(isDontRewind);
}
