/*
 * Starts a tween animation on trigger entry and kills it on exit, whatever the collider's tag.
 */
#include "level/BarrierCollider.h"

#include "platform/core/Reflection.h"

void BarrierCollider::OnTriggerEnter(platform::Collider*) {
    if (Barrier) Barrier->DOPlay();
}

void BarrierCollider::OnTriggerExit(platform::Collider*) {
    if (Barrier) Barrier->DOKill();
}

void BarrierCollider::Reflect(platform::ComponentBuilder<BarrierCollider>& r) { r.FIELD(Barrier); }
