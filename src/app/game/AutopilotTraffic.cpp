#include "app/game/AutopilotTraffic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace carpark {
namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

bool IsTraffic(const GameObject* go) {
    return go->CompareTag("Car") || go->CompareTag("Traffic") || go->CompareTag("AIVehicle");
}

}  // namespace

bool AutopilotTraffic::MustWait(Vector3 position, Vector3 heading, float speed, float ahead) {
    const float now = Time::time;
    const Vector3 p = Flat(position);
    const Vector3 right{heading.z, 0.0f, -heading.x};
    const float reach = std::max(0.0f, ahead);
    bool wait = false;
    for (Rigidbody* rb : GameObject::FindObjectsOfType<Rigidbody>()) {
        GameObject* go = rb->gameObject();
        if (!IsTraffic(go)) continue;
        const Vector3 q = Flat(go->transform()->position());
        Seen& s = seen_[go->GetInstanceID()];
        if (s.at >= 0.0f && now > s.at) s.velocity = (q - s.position) / (now - s.at);
        if (now > s.at) s.position = q, s.at = now;
        if (wait) continue;
        // Standing (or driving) in the lane just ahead.
        const Vector3 d = q - p;
        const float along = Vector3::Dot(d, heading), across = std::fabs(Vector3::Dot(d, right));
        if (along > 0.0f && along < std::min(laneAhead, reach + 3.0f) && across < laneHalfWidth)
            wait = true;
        // Coming near the way we are about to drive.
        if (s.velocity.magnitude() < 0.5f) continue;
        for (float t = 0.25f; t <= horizon && !wait; t += 0.25f) {
            const Vector3 us = p + heading * std::min(speed * t, reach);
            const Vector3 them = q + s.velocity * t;
            for (float k : {-1.0f, 0.0f, 1.0f})
                if (Vector3::Distance(us + heading * (k * halfLength), them) < clearance) wait = true;
        }
    }
    return wait;
}

}  // namespace carpark
