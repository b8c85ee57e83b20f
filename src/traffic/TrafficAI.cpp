/*
 * The frame update sets the agent's speed and the horn from the sensor ray, while the physics step
 * tracks the current waypoint and passes it to the same agent as its destination. The waypoint
 * index is shared with ClosePoint and randPos, which move it to the nearest or to a random
 * waypoint. At the end of the route a lap is counted, or in cut-scene mode isCarActive is set,
 * which stops further waypoint steps.
 */
#include "traffic/TrafficAI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace platform;

void TrafficAI::Start() {
    if (!aud) aud = GetComponent<AudioSource>();
    if (!nav) nav = GetComponent<NavMeshAgent>();
    if (!rig) rig = GetComponent<Rigidbody>();
    // A route parent replaces whatever list the scene supplied, in child order; without one that
    // list stays.
    if (Transform* route = waypointsPerent.get()) {
        currentNode.clear();
        for (int i = 0; i < route->childCount(); ++i) currentNode.push_back(route->GetChild(i));
    }
}

void TrafficAI::Update() {
    if (Transform* sensor = raycastPoint.get()) {
        RaycastHit hit;
        NavMeshAgent* agent = nav.get();
        if (!Physics::Raycast(sensor->position(), -sensor->right(), hit, kSensorLength)) {
            if (agent) agent->speed = kCruise;
        } else if (hit.collider && hit.collider->CompareTag("Player")) {
            if (agent) agent->speed = 0.0f;
            if (aud) aud->Play();
        } else {
            if (agent) agent->speed = kCruise;
            if (aud) aud->Stop();
        }
    }
    if (isShow && rig && rig->velocity() != Vector3::zero()) rig->SetVelocity({0.0f, -1.0f, -1.0f});
}

void TrafficAI::FixedUpdate() {
    if (isCarActive || currentNode.empty()) return;
    // The index may come from the scene or outlive a longer route that assignNode replaced; with 4
    // waypoints an index of 7 becomes 3.
    currentWaypoint = std::clamp(currentWaypoint, 0, static_cast<int>(currentNode.size()) - 1);
    Transform* wp = currentNode[static_cast<size_t>(currentWaypoint)].get();
    if (!wp) return;
    const Vector3 target = wp->position();
    // The waypoint is taken at the car's own height, so a difference in level does not delay
    // passing it. The distance is then in the car's local units, which its scale affects.
    const Vector3 level{target.x, transform()->position().y, target.z};
    const Vector3 local = transform()->InverseTransformPoint(level);
    if (nav && nav->isActiveAndEnabled()) nav->SetDestination(target);
    if (local.magnitude() >= static_cast<float>(nextWaypointPassRadius)) return;
    ++currentWaypoint;
    ++totalWaypointPassed;
    // With 4 waypoints, passing index 3 gives 4, and only then does the code below run.
    if (currentWaypoint < static_cast<int>(currentNode.size())) return;
    if (isIfCutScene) {
        isCarActive = true;
        if (nav) nav->speed = 0.0f;
        StartCoroutine(DisableAgentLater());
    } else {
        ++lap;
        currentWaypoint = 0;
    }
}

Routine TrafficAI::DisableAgentLater() {
    co_await WaitForSeconds(2.0f);
    // The agent is tested again because it may have been destroyed during the wait.
    if (nav) nav->SetEnabled(false);
}

// Compares straight-line distances, height included, and keeps the earlier waypoint on a tie. If
// no entry is usable, closeIndex keeps its previous value.
void TrafficAI::ClosePoint() {
    float best = 1e10f;
    const Vector3 here = transform()->position();
    for (size_t i = 0; i < currentNode.size(); ++i) {
        if (!currentNode[i]) continue;
        const float d = Vector3::Distance(currentNode[i]->position(), here);
        if (d < best) {
            best = d;
            closeIndex = static_cast<int>(i);
        }
    }
    currentWaypoint = closeIndex;
}

void TrafficAI::assignNode(const std::vector<Ref<Transform>>& waypoints) {
    currentNode = waypoints;
}

// Besides returning a position, this makes the chosen waypoint the current one. The result lies 5
// units above the waypoint, but an empty route gives the car's own position without that lift.
Vector3 TrafficAI::randPos() {
    if (currentNode.empty()) return transform()->position();
    currentWaypoint = Random::Range(0, static_cast<int>(currentNode.size()));
    Transform* wp = currentNode[static_cast<size_t>(currentWaypoint)].get();
    return (wp ? wp->position() : transform()->position()) + Vector3{0.0f, 5.0f, 0.0f};
}

void TrafficAI::Reflect(ComponentBuilder<TrafficAI>& r) {
    r.FIELD(nav);
    r.FIELD(raycastPoint);
    r.FIELD(currentNode);
    r.FIELD(lap);
    r.FIELD(currentWaypoint);
    r.FIELD(totalWaypointPassed);
    r.FIELD(nextWaypointPassRadius);
    r.FIELD(aud);
    r.FIELD(waypointsPerent);
    r.FIELD(rig);
    r.FIELD(isShow);
    r.FIELD(isCarActive);
    r.FIELD(isIfCutScene);
    r.FIELD(closeIndex);
    r.METHOD(ClosePoint);
}
