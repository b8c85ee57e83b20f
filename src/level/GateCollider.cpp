/*
 * Starts and kills the two gate tweens on trigger events without looking at the collider, and
 * skips a leaf left unset.
 */
#include "level/GateCollider.h"

#include "platform/core/Reflection.h"

void GateCollider::OnTriggerEnter(platform::Collider*) {
    for (auto* g : {Gate1.get(), Gate2.get()})
        if (g) g->DOPlay();
}

void GateCollider::OnTriggerExit(platform::Collider*) {
    for (auto* g : {Gate1.get(), Gate2.get()})
        if (g) g->DOKill();
}

void GateCollider::Reflect(platform::ComponentBuilder<GateCollider>& r) {
    r.FIELD(Gate1);
    r.FIELD(Gate2);
}
