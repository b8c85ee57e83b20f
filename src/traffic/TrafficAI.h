// A traffic car steered by its nav-mesh agent round a route of waypoints
// (the children of `waypointsPerent`), lap after lap, or to the route's end
// and a stop in cut-scene mode. Its sensor ray looks out to its left; while
// the player is in it the car halts and honks.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

class TrafficAI : public platform::Behaviour {
public:
    CARPARK_REFLECT(TrafficAI);

    platform::Ref<platform::NavMeshAgent> nav;
    platform::Ref<platform::Transform> raycastPoint;
    std::vector<platform::Ref<platform::Transform>> currentNode;
    int lap = 0;
    int currentWaypoint = 0;
    int totalWaypointPassed = 0;
    int nextWaypointPassRadius = 40;
    platform::Ref<platform::AudioSource> aud;
    platform::Ref<platform::Transform> waypointsPerent;
    platform::Ref<platform::Rigidbody> rig;
    bool isShow = false;
    bool isCarActive = false;
    bool isIfCutScene = false;
    int closeIndex = 0;

    // Sensor ray length and the cruising speed once the way is clear.
    static constexpr float kSensorLength = 25.0f;
    static constexpr float kCruise = 8.0f;

    void ClosePoint();
    void assignNode(const std::vector<platform::Ref<platform::Transform>>& waypoints);
    platform::Vector3 randPos();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    platform::Routine DisableAgentLater();
};
