/*
 * Pushes its body away from a new touch, with a force that fades in a straight line to nothing at
 * Radius. It acts only in a physics step that sees the first touch in its Began phase.
 */
#include "puzzle/Explosion.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Input.h"

namespace Velkor_slidebox {

using namespace platform;

void Explosion::FixedUpdate() {
    if (Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Began) return;
    auto* body = GetComponent<Rigidbody2D>();
    Camera* cam = Camera::main();
    if (!body || !cam) return;
    const Vector3 w = cam->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 10.0f));
    const Vector2 away = body->position() - Vector2(w.x, w.y);
    const float distance = away.magnitude();
    // A touch right on the body has no direction, and the division by distance below would fail.
    if (distance < 0.00001f) return;
    // With Power 1 and Radius 2, a touch at distance 1 gives 100 * 0.5 = 50; from distance 2 on,
    // max keeps the force at 0 instead of letting it turn into a pull.
    const float strength = Power * 100.0f * std::max(0.0f, 1.0f - distance / Radius);
    body->AddForce(away / distance * strength);
}

void Explosion::Reflect(platform::ComponentBuilder<Explosion>& r) {
    r.FIELD(Power);
    r.FIELD(Radius);
}

}  // namespace Velkor_slidebox
