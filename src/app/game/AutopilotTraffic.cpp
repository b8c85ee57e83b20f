#include "app/game/AutopilotTraffic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace carpark {
namespace {

// Half the length of a traffic car.
constexpr float kTheirHalfLength = 2.5f;

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

bool IsTraffic(const GameObject* go) {
    return go->CompareTag("Car") || go->CompareTag("Traffic") || go->CompareTag("AIVehicle");
}

}  // namespace

float AutopilotTraffic::SpeedLimit(Vector3 position, Vector3 heading, float speed, float ahead) {
    const float now = Time::time;
    const Vector3 p = Flat(position);
    const Vector3 right{heading.z, 0.0f, -heading.x};
    const float reach = std::max(0.0f, ahead) + halfLength;
    float stopAt = Mathf::Infinity;  // along our way, from our middle
    // The physics world's list, not a walk of every scene's tree each frame.
    for (Rigidbody* rb : PhysicsWorld::Get()->rigidbodies()) {
        GameObject* go = rb->gameObject();
        if (!IsTraffic(go)) continue;
        const Vector3 q = Flat(go->transform()->position());
        Seen& s = seen_[static_cast<uint64_t>(go->GetInstanceID())];
        if (s.at >= 0.0f && now > s.at) s.velocity = (q - s.position) / (now - s.at);
        if (now > s.at) s.position = q, s.at = now;

        const Vector3 d = q - p;
        const float along = Vector3::Dot(d, heading), across = Vector3::Dot(d, right);
        float line = Mathf::Infinity;
        if (std::fabs(across) < laneHalfWidth) {
            // In our lane ahead, standing or not: never drive into it.
            if (along > 0.0f && along < reach + kTheirHalfLength + margin)
                stopAt = std::min(stopAt, along - kTheirHalfLength - margin);
            continue;
        }
        if (s.velocity.magnitude() > 0.5f) {
            // When it is in our lane, and where.
            const float side = Vector3::Dot(s.velocity, right);
            if (std::fabs(side) < 1e-3f || (across > 0.0f) == (side > 0.0f))
                continue;  // not coming our way
            const float enters = (std::fabs(across) - laneHalfWidth) / std::fabs(side);
            const float crossAt =
                along + Vector3::Dot(s.velocity, heading) * (std::fabs(across) / std::fabs(side));
            if (enters > horizon || crossAt < -halfLength || crossAt > reach + kTheirHalfLength)
                continue;
            // Through before it comes? Our tail must be past its far side.
            const float through = (crossAt + kTheirHalfLength + halfLength) / std::max(speed, 0.5f);
            if (through + gap < enters) continue;
            line = crossAt - kTheirHalfLength - margin;
        }
        // A nose already past the line of a crossing drives on: stopping
        // there would block the other car's lane.
        if (line < Mathf::Infinity && line - halfLength > -0.5f) stopAt = std::min(stopAt, line);
    }
    if (stopAt == Mathf::Infinity) return Mathf::Infinity;
    const float room = stopAt - halfLength - 0.3f;
    return room <= 0.0f ? 0.0f : std::sqrt(2.0f * deceleration * room);
}

}  // namespace carpark
