/*
 * Two repeating timers drive the car: one hands the agent its next destination once the current
 * one is near, the other sets the agent's speed from the sensor ray. Halting changes the speed
 * alone, so the car keeps its destination and goes on to it afterwards.
 */
#include "traffic/NavigationScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace platform;

void NavigationScript::Start() {
    InvokeRepeating(&NavigationScript::NextCheckpoint, 2.5f, 1.0f);
    InvokeRepeating(&NavigationScript::ObstacleCheck, 0.0f, 0.5f);
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (agent && !checkPoints.empty() && checkPoints[0])
        agent->SetDestination(checkPoints[0]->position());
    cpCounter = 1;
}

void NavigationScript::NextCheckpoint() {
    NavMeshAgent* a = agent.get();
    if (!a || checkPoints.empty() || a->remainingDistance() >= kReached) return;
    // With three checkpoints the counter goes 1, 2, 3, and the 3 becomes 0 here before it serves
    // as an index.
    if (cpCounter >= static_cast<int>(checkPoints.size())) cpCounter = 0;
    if (Transform* cp = checkPoints[static_cast<size_t>(cpCounter)].get())
        a->SetDestination(cp->position());
    // An empty entry is counted past as well, so the next tick tries the one after it.
    ++cpCounter;
}

void NavigationScript::ObstacleCheck() {
    NavMeshAgent* a = agent.get();
    if (!a) return;
    RaycastHit hit;
    const bool player =
        raycastPoint &&
        Physics::Raycast(raycastPoint->position(), -raycastPoint->right(), hit, kSensorLength) &&
        hit.collider && hit.collider->CompareTag("Player");
    a->speed = player ? 0.0f : static_cast<float>(speed);
}

void NavigationScript::Reflect(ComponentBuilder<NavigationScript>& r) {
    r.FIELD(checkPoints);
    r.FIELD(cpCounter);
    r.FIELD(agent);
    r.FIELD(raycastPoint);
    r.FIELD(speed);
    r.METHOD(NextCheckpoint);
    r.METHOD(ObstacleCheck);
}
