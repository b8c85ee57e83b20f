/*
 * Mirrors an agent of the shared Detour crowd onto an object. Each fixed step joins the crowd if
 * needed, passes on a new target or speed, then carries the body or transform to the crowd's
 * position. `index_` means something only while `generation_` equals NavMesh::generation(),
 * because a rebuilt mesh brings a new crowd. A destination set while disabled is kept and
 * requested after the next successful join.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Copies the public fields into the crowd. FixedUpdate watches only `speed`, so a new radius or
// height takes effect with the next speed change or join.
void NavMeshAgent::ApplyParams() {
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd || index_ < 0) return;
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = std::max(0.0f, speed);
    // Both ranges grow with the agent: a radius of 1.2 gives 14.4 and 36 units.
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidAgents) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    crowd->updateAgentParameters(index_, &p);
    // The unclamped value is stored so that FixedUpdate's comparison settles for a negative speed
    // too.
    appliedSpeed_ = speed;
}

// Returns at once when already joined to the current crowd. Ensure comes first because it may
// rebuild the mesh and change the generation.
bool NavMeshAgent::Join() {
    if (!NavMesh::Ensure()) return false;
    if (index_ >= 0 && generation_ == NavMesh::generation()) return true;
    // An index from an older crowd is dropped, not removed: in the new crowd that slot may belong
    // to another agent.
    index_ = -1;
    dtCrowd* crowd = NavMesh::crowd();
    Vector3 at;
    const Vector3 here = transform()->position();
    if (!NavMesh::SamplePosition(here, at, 4.0f)) {
        Debug::LogWarning("NavMeshAgent: " + gameObject()->name + " is not on the nav mesh");
        generation_ = NavMesh::generation();
        return false;
    }
    // Height of the object's origin over the mesh, measured once per join: 1.0 above a mesh at 0.1
    // gives 0.9, which FixedUpdate adds back.
    bodyHeight_ = here.y - at.y;
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    const float pos[3] = {at.x, at.y, at.z};
    index_ = crowd->addAgent(pos, &p);
    generation_ = NavMesh::generation();
    if (index_ < 0) {
        Debug::LogWarning("NavMeshAgent: the crowd is full");
        return false;
    }
    // The agent was added without update flags; this sets the steering flags and ranges.
    ApplyParams();
    // A fresh crowd agent has no target, so the remembered one must be requested again.
    if (hasTarget_) retarget_ = true;
    return true;
}

void NavMeshAgent::Leave() {
    if (index_ >= 0 && generation_ == NavMesh::generation())
        if (dtCrowd* crowd = NavMesh::crowd()) crowd->removeAgent(index_);
    index_ = -1;
}

void NavMeshAgent::OnEnable() {
    generation_ = -1;
    index_ = -1;
}

void NavMeshAgent::OnDisable() {
    Leave();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    // The same target again (callers repeat it every step) keeps the path.
    if (hasTarget_ && !retarget_ && target == destination_ && index_ >= 0 &&
        generation_ == NavMesh::generation())
        return true;
    destination_ = target;
    hasTarget_ = true;
    retarget_ = true;
    if (isActiveAndEnabled() && Join()) Retarget();
    return NavMesh::built();
}

// The flag is cleared first, so each request is tried once, even if no polygon is found.
void NavMeshAgent::Retarget() {
    retarget_ = false;
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd || index_ < 0) return;
    const float c[3] = {destination_.x, destination_.y, destination_.z};
    const float* ext = crowd->getQueryExtents();
    dtPolyRef ref = 0;
    float nearest[3];
    crowd->getNavMeshQuery()->findNearestPoly(c, ext, crowd->getFilter(0), &ref, nearest);
    // Nothing within the crowd's own extents: search up to 20 units sideways and 10 up or down,
    // for targets well off the mesh.
    if (!ref) {
        const float wide[3] = {20.0f, 10.0f, 20.0f};
        crowd->getNavMeshQuery()->findNearestPoly(c, wide, crowd->getFilter(0), &ref, nearest);
    }
    if (ref) crowd->requestMoveTarget(index_, ref, nearest);
}

void NavMeshAgent::ResetPath() {
    if (dtCrowd* crowd = NavMesh::crowd(); crowd && index_ >= 0) crowd->resetMoveTarget(index_);
}

// Leaves first, since the crowd holds its own position and would pull the object back. Join then
// samples the mesh around the new place; if that fails, the object has still been moved.
bool NavMeshAgent::Warp(Vector3 p) {
    Leave();
    transform()->SetPosition(p);
    if (Rigidbody* rb = GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
        rb->SetPosition(p);
    return Join();
}

float NavMeshAgent::remainingDistance() const {
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd || index_ < 0 || !hasTarget_ || generation_ != NavMesh::generation())
        return Mathf::Infinity;
    const dtCrowdAgent* ag = crowd->getAgent(index_);
    if (!ag || !ag->active) return Mathf::Infinity;
    // No path yet. Infinity keeps FixedUpdate from taking the agent as arrived.
    if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
        ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        return Mathf::Infinity;
    // Along the corners the crowd steers by, then straight on to the target.
    float d = 0.0f;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist2D(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    // Heights are ignored. The crowd keeps only the next few corners, so on a long path this
    // straight leg makes the result an underestimate.
    d += dtVdist2D(from, ag->targetPos);
    return d;
}

Vector3 NavMeshAgent::velocity() const {
    dtCrowd* crowd = NavMesh::crowd();
    if (!crowd || index_ < 0 || generation_ != NavMesh::generation()) return Vector3::zero();
    const dtCrowdAgent* ag = crowd->getAgent(index_);
    return ag ? Vector3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vector3::zero();
}

void NavMeshAgent::FixedUpdate() {
    if (!Join()) return;
    if (retarget_) Retarget();
    if (appliedSpeed_ != speed) ApplyParams();
    const dtCrowdAgent* ag = NavMesh::crowd()->getAgent(index_);
    if (!ag || !ag->active) return;
    const Vector3 p{ag->npos[0], ag->npos[1] + bodyHeight_, ag->npos[2]};
    if (hasTarget_ && stoppingDistance > 0.0f && remainingDistance() <= stoppingDistance)
        ResetPath();
    const Vector3 v{ag->vel[0], 0.0f, ag->vel[2]};
    Transform* t = transform();
    Quaternion q = t->rotation();
    // Near standstill the heading is unsteady, so the rotation is kept; this also avoids dividing
    // by zero.
    if (v.magnitude() > 0.2f)
        q = Quaternion::RotateTowards(q, Quaternion::LookRotation(v / v.magnitude()),
                                      angularSpeed * Time::fixedDeltaTime);
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled() && rb->isKinematic) {
        rb->MovePosition(p);
        rb->MoveRotation(q);
    } else if (rb && rb->isActiveAndEnabled()) {
        // A dynamic body is pushed along: the crowd's velocity, its own fall.
        const Vector3 cur = rb->velocity();
        // The velocity that closes the gap in one step: 0.1 units over 0.02 s gives 5 units/s.
        const Vector3 toward = (p - rb->position()) / Time::fixedDeltaTime;
        rb->SetVelocity({toward.x, cur.y, toward.z});
        rb->MoveRotation(q);
    } else {
        t->SetPositionAndRotation(p, q);
    }
}

void NavMeshAgent::Reflect(ComponentBuilder<NavMeshAgent>& r) {
    r.FIELD(speed);
    r.FIELD(acceleration);
    r.FIELD(angularSpeed);
    r.FIELD(radius);
    r.FIELD(height);
    r.FIELD(stoppingDistance);
    r.FIELD(avoidAgents);
}

}  // namespace platform
