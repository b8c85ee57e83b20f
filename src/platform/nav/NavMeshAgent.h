// An agent on the level's nav mesh: it drives its object to a destination
// along the shortest way over the mesh, steered by the crowd so that agents
// make room for one another. It never leaves the mesh.
//
// An object with a kinematic Rigidbody is moved through physics (it sweeps
// there and pushes what it meets, so the player can bump into it); otherwise
// the transform is set. The object keeps its own height above the mesh.
//
//   SetDestination(p)  head for the mesh point nearest to p (false: no mesh there).
//   speed              cruising speed, m/s; 0 halts (it slows at `acceleration`).
//   remainingDistance  along the way still to drive; infinity before a path is set.
//   enabled = false    leaves the crowd and stands; enabling joins again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NavMeshAgent : public Behaviour {
public:
    CARPARK_REFLECT(NavMeshAgent);

    float speed = 3.5f;
    float acceleration = 8.0f;
    // Degrees per second the object turns towards its heading.
    float angularSpeed = 120.0f;
    float radius = 1.2f;
    float height = 1.8f;
    float stoppingDistance = 0.0f;
    // Crowd steering: other agents are avoided (false: only the walls).
    bool avoidAgents = true;

    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasTarget_; }
    float remainingDistance() const;
    Vector3 velocity() const;
    bool isOnNavMesh() const { return index_ >= 0; }
    // Moves the agent (and its object) to the mesh point nearest to p.
    bool Warp(Vector3 p);
    // Halts the agent where it is; `hasPath` stays.
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool Join();
    void Leave();
    void ApplyParams();
    void Retarget();

    int index_ = -1;
    int generation_ = -1;
    Vector3 destination_;
    bool hasTarget_ = false;
    bool retarget_ = false;
    float appliedSpeed_ = -1.0f;
    float bodyHeight_ = 0.0f;
};

}  // namespace platform
