/*
 * Forwards the 2D queries and ignore settings to the single PhysicsWorld2D, adding the current
 * global settings to each query. The calls that return one result run the matching All query and
 * take its first entry, so they depend on the order in which the world returns results and cost as
 * much as the full list.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld2D.h"

namespace platform {

namespace {
// Settings are read at the time of each call, so a change applies from the next query on.
PhysicsWorld2D::Query MakeQuery(int layerMask) {
    PhysicsWorld2D::Query q;
    q.layerMask = layerMask;
    q.hitTriggers = Physics2D::queriesHitTriggers;
    q.startInColliders = Physics2D::queriesStartInColliders;
    return q;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    // The header's lowest-Z promise rests on the world listing that collider first.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return PhysicsWorld2D::Get()->OverlapPointAll(point, MakeQuery(layerMask));
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    const std::vector<Collider2D*> all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return PhysicsWorld2D::Get()->OverlapCircleAll(point, radius, MakeQuery(layerMask));
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    const std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance, layerMask);
    // An empty result has a null collider, so it tests false.
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return PhysicsWorld2D::Get()->RaycastAll(origin, direction, distance, MakeQuery(layerMask));
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    PhysicsWorld2D::Get()->IgnoreCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreCollision(Collider2D* a, Collider2D* b) { return PhysicsWorld2D::Get()->GetIgnoreCollision(a, b); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld2D::Get()->IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld2D::Get()->GetIgnoreLayerCollision(a, b); }

void Physics2D::ResetSettings() {
    // These repeat the initial values in the class and must be kept in step with them.
    gravity = Vector2(0.0f, -9.81f);
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    PhysicsWorld2D::Get()->Reset();
}

}  // namespace platform
