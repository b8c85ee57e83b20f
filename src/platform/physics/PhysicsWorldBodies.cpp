// The rigid-body half of the world: compounds and mass, settings, the
// pushes before a step and the poses written back after it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// The same pose to the bit (the unused fourth lanes aside).
bool SamePose(const btTransform& a, const btTransform& b) {
    // The fourth lanes are skipped because Bullet leaves them without meaning. Comparing bits is
    // stricter than ==, so 0.0 and -0.0 count as different, which costs no more than one redundant
    // placement.
    for (int row = 0; row < 3; ++row)
        if (std::memcmp(&a.getBasis()[row], &b.getBasis()[row], 3 * sizeof(btScalar)) != 0) return false;
    return std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) == 0;
}

// Whether `t` is the pose stored in `f` (basis rows, then origin), to the bit.
bool SameAs(const btTransform& t, const float f[12]) {
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k)
            if (std::bit_cast<uint32_t>(t.getBasis()[row][k]) != std::bit_cast<uint32_t>(f[row * 3 + k])) return false;
    for (int k = 0; k < 3; ++k)
        if (std::bit_cast<uint32_t>(t.getOrigin()[k]) != std::bit_cast<uint32_t>(f[9 + k])) return false;
    return true;
}

// The layout must match what SameAs reads: nine basis values row by row, then the origin in f[9]
// to f[11]. Row 1, column 2 lands in f[5].
void Store(const btTransform& t, float f[12]) {
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) f[row * 3 + k] = t.getBasis()[row][k];
    for (int k = 0; k < 3; ++k) f[9 + k] = t.getOrigin()[k];
}

}  // namespace

// Makes the Bullet object once and leaves it out of the world. The empty compound, mass 1 and unit
// inertia are placeholders until BuildBody supplies shapes, pose and real mass properties, so this
// has to run before BuildBody.
void PhysicsWorld::EnsureBody(Rigidbody* rb) {
    if (rb->body_) return;
    auto b = std::make_unique<PhysicsBody>();
    b->kind = PhysicsBody::Kind::Dynamic;
    b->rigidbody = rb;
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->compound.get(), btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to its PhysicsBody. The pointer stays valid when b is moved
    // into rb->body_, since moving the unique_ptr does not move the object it owns.
    body->setUserPointer(b.get());
    body->setUserIndex3(PhysicsBody::kTag);
    body->setSleepingThresholds(0.1f, 0.1f);
    b->object = std::move(body);
    rb->body_ = std::move(b);
}

// Marks the current transform versions as seen, so the next SyncBody does not take them for an
// outside move, then brings the riding triggers and the broadphase box to the body's pose.
// Kinematic bodies need no activation because ApplySettings disables their deactivation.
void PhysicsWorld::WakeBody(Rigidbody* rb) {
    if (!rb->built_) return;
    btRigidBody* body = rb->bulletBody();
    if (!rb->isKinematic) body->activate(true);
    MarkSeen(rb);
    UpdateRidingTriggers(rb);
    if (rb->body_->inWorld) bulletWorld()->updateSingleAabb(body);
}

// ---- rigid bodies ------------------------------------------------------

void PhysicsWorld::ComputeMassProperties(Rigidbody* rb) {
    // Mass spreads over the solid colliders by volume; inertia about the
    // centre of mass, kept to its diagonal in the body's axes.
    float total = 0;
    btVector3 centroid(0, 0, 0);
    std::vector<float> volumes;
    for (Collider* c : rb->solids_) {
        // The floor gives flat or empty shapes a tiny weight, so a body with any solid collider
        // gets a positive total and the division below is defined.
        const float v = std::max(c->Volume(c->shapeScale_), 1e-9f);
        volumes.push_back(v);
        total += v;
        centroid += ToBt(c->localPosition_) * v;
    }
    // An explicitly set centre of mass is kept. Otherwise it is the volume-weighted mean: volumes
    // 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3. With no solids it is the body's origin.
    if (!rb->comSet_) rb->com_ = total > 0 ? FromBt(centroid / total) : Vector3::zero();
    if (total <= 0) {
        rb->inertia_ = Vector3(1, 1, 1);
        return;
    }
    // The sum is built for a total mass of 1, each collider contributing its share of the volume.
    // ApplySettings multiplies by the real mass, so a mass change needs no new pass over the
    // shapes.
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const btVector3 com = ToBt(rb->com_);
    for (size_t i = 0; i < rb->solids_.size(); ++i) {
        Collider* c = rb->solids_[i];
        const float share = volumes[i] / total;
        btVector3 local(0, 0, 0);
        c->shape_->calculateLocalInertia(share, local);
        const btMatrix3x3 r(ToBt(c->localRotation_));
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the collider's own diagonal inertia into the body's axes.
        btMatrix3x3 rotated = r * diag * r.transpose();
        const btVector3 d = ToBt(c->localPosition_) - com;
        const btScalar dd = d.dot(d);
        // Parallel axis term for a collider away from the centre of mass. With d = (2, 0, 0) and
        // share 0.5, dd is 4 and the diagonal (0, 4, 4) adds (0, 2, 2).
        btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), dd - d.y() * d.y(),
                          -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        for (int row = 0; row < 3; ++row) sum[row] += rotated[row] + shift[row] * share;
    }
    // Bullet reads a zero inertia component as infinite resistance to turning about that axis, so
    // each one is kept above zero.
    rb->inertia_ = Vector3(std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f), std::max(sum[2][2], 1e-6f));
}

// Rebuilds in dependency order: shapes and local poses, mass properties from them, the compound
// around the resulting centre, then pose, settings and world membership. EnsureBody must have run.
void PhysicsWorld::BuildBody(Rigidbody* rb) {
    PhysicsBody* b = rb->body_.get();
    btRigidBody* body = rb->bulletBody();
    Transform* t = rb->transform();
    // Keep the simulated pose unless the transform was moved by someone else.
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    // Collider offsets are measured against the transform's pose even when the simulated pose
    // replaces pos and rot below. With interpolation the two can differ, and mixing them would
    // shift every collider relative to the body.
    const Vector3 tp = pos;
    const Quaternion tq = rot;
    if (rb->built_ && t->version() == rb->seenVersion_) {
        pos = rb->position();
        rot = rb->rotation();
    }
    const Quaternion inv = Quaternion::Inverse(tq);
    auto relative = [&](Collider* c) {
        Vector3 p;
        Quaternion q;
        ColliderWorldPose(c, p, q);
        c->localPosition_ = inv * (p - tp);
        c->localRotation_ = (inv * q).normalized();
        c->seenVersion_ = c->transform()->version();
    };
    // A fixed order makes the compound's children independent of the order colliders were
    // registered in, and b->colliders is copied from the same list, so a child index also finds
    // its collider.
    std::sort(rb->solids_.begin(), rb->solids_.end(),
              [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    for (Collider* c : rb->solids_) {
        if (ShapeStale(c)) BuildShape(c);
        relative(c);
    }
    for (Collider* c : rb->triggers_) {
        if (ShapeStale(c)) {
            BuildShape(c);
            c->ownBody_->object->setCollisionShape(c->shape_.get());
            ReAdd(c->ownBody_.get());
        }
        relative(c);
    }
    ComputeMassProperties(rb);
    rb->bodyCom_ = rb->com_;
    // The local poses or the centre may have changed while the body's pose did not, so the cached
    // placement can no longer be relied on.
    rb->ridersPlaced_ = false;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rb->solids_.size()));
    // Bullet puts a body's origin at its centre of mass, so children are shifted by its negative.
    // With the centre at (0, 1, 0), a collider at (0, 3, 0) becomes a child at (0, 2, 0).
    const btTransform toCom(btQuaternion::getIdentity(), -ToBt(rb->bodyCom_));
    for (Collider* c : rb->solids_) {
        compound->addChildShape(toCom * ToBt(c->localPosition_, c->localRotation_), c->shape_.get());
        c->body_ = b;
    }
    b->colliders = rb->solids_;
    const bool wasInWorld = b->inWorld;
    // The body leaves the world before its shape changes. It is then pointed at the new compound
    // before the assignment to b->compound destroys the old one, so it never refers to a freed
    // shape.
    if (wasInWorld) RemoveFromWorld(b);
    body->setCollisionShape(compound.get());
    b->compound = std::move(compound);

    const btTransform pose = BodyPose(pos, rot, rb->bodyCom_);
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the interpolation pose to the world pose. A
    // first build has no earlier pose, so both start equal; a rebuild keeps the earlier one.
    if (!rb->built_) body->setInterpolationWorldTransform(pose);
    rb->built_ = true;
    // Forced because the inertia and compound are new even when no setting differs from the last
    // applied ones.
    ApplySettings(rb, true);
    AddToWorld(b);
    UpdateRidingTriggers(rb);
    MarkSeen(rb);
}

void PhysicsWorld::ApplySettings(Rigidbody* rb, bool force) {
    Rigidbody::Applied want;
    want.mass = rb->mass;
    want.drag = rb->drag;
    want.angularDrag = rb->angularDrag;
    want.maxAngular = rb->maxAngularVelocity;
    // The fixed step is part of the comparison because damping is computed from it, so changing
    // the step reapplies the settings.
    want.dt = Time::fixedDeltaTime;
    want.constraints = static_cast<int>(rb->constraints);
    want.cdm = static_cast<int>(rb->collisionDetectionMode);
    want.useGravity = rb->useGravity;
    want.isKinematic = rb->isKinematic;
    want.detectCollisions = rb->detectCollisions;
    const Rigidbody::Applied& had = rb->applied_;
    if (!force && want == had) return;
    // had refers to rb->applied_, which is overwritten further down, so this must be worked out
    // first. Bullet takes an object's collision filter when it is added, hence the re-add for
    // these changes.
    const bool regroup = force || want.isKinematic != had.isKinematic || want.detectCollisions != had.detectCollisions;

    PhysicsBody* b = rb->body_.get();
    btRigidBody* body = rb->bulletBody();
    const int flags = body->getCollisionFlags();
    if (want.isKinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
        b->kind = PhysicsBody::Kind::Kinematic;
    } else {
        // Bullet treats mass 0 as immovable, so a dynamic body keeps at least a tiny mass.
        const float m = std::max(want.mass, 1e-7f);
        body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(m, ToBt(rb->inertia_) * m);
        // Leaving the kinematic state needs the forced call, since setActivationState does not
        // change a body whose deactivation is disabled. Other setting changes leave a sleeping
        // body asleep.
        if (had.isKinematic || force) body->forceActivationState(ACTIVE_TAG);
        b->kind = PhysicsBody::Kind::Dynamic;
    }
    body->updateInertiaTensor();
    body->setDamping(DragToDamping(want.drag, want.dt), DragToDamping(want.angularDrag, want.dt));
    if (want.useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(Physics::gravity));
    } else {
        // Without this flag, adding the body to the world again would give it the world's gravity
        // in place of the zero set here.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints k = rb->constraints;
    // A factor of 0 cancels forces and impulses along a frozen axis. Velocity already present is
    // not affected, so SyncBody multiplies it by the same factors.
    body->setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body->setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                     HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                     HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    if (want.cdm != static_cast<int>(CollisionDetectionMode::Discrete) && b->compound) {
        btVector3 mn, mx;
        b->compound->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 ext = mx - mn;
        // The thinnest side sets how far the body may move before Bullet sweeps it: a 1 x 0.2 x 2
        // box gives threshold 0.1 and sphere radius 0.08. The floor matters because a threshold of
        // 0 turns sweeping off.
        const float smallest = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.01f);
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body->setCcdMotionThreshold(0);
    }
    b->detectCollisions = want.detectCollisions;
    rb->applied_ = want;
    if (regroup && b->inWorld) ReAdd(b);
    // Triggers are separate collision objects, not children of the compound, so the flag has to be
    // passed on to each.
    for (Collider* c : rb->triggers_) {
        if (c->ownBody_->detectCollisions == want.detectCollisions) continue;
        c->ownBody_->detectCollisions = want.detectCollisions;
        ReAdd(c->ownBody_.get());
    }
}

void PhysicsWorld::UpdateRidingTriggers(Rigidbody* rb) {
    if (rb->triggers_.empty() || !rb->built_) return;
    const btTransform& body = rb->bulletBody()->getWorldTransform();
    // Neither the body nor its riders changed since they were last placed.
    if (rb->ridersPlaced_ && SameAs(body, rb->ridersPlacedFrom_)) return;
    // Local poses are relative to the transform's origin, while Bullet's pose sits at the centre
    // of mass, so the centre is taken off first. An unrotated body at y = 5 with its centre at y =
    // 1 places a trigger with local y = 3 at 5 - 1 + 3 = 7.
    const btTransform fromCom(btQuaternion::getIdentity(), -ToBt(rb->bodyCom_));
    const btTransform base = body * fromCom;
    for (Collider* c : rb->triggers_) {
        btCollisionObject* o = c->ownBody_->object.get();
        const btTransform pose = base * ToBt(c->localPosition_, c->localRotation_);
        // Where it already is (the body has not moved since): its box in the
        // broadphase was made from this pose.
        if (SamePose(o->getWorldTransform(), pose)) continue;
        o->setWorldTransform(pose);
        if (c->ownBody_->inWorld) bulletWorld()->updateSingleAabb(o);
    }
    Store(body, rb->ridersPlacedFrom_);
    rb->ridersPlaced_ = true;
}

// Needed after the world itself writes a transform. Otherwise the version change would look like
// an outside move and SyncBody would set the body to that pose.
void PhysicsWorld::MarkSeen(Rigidbody* rb) {
    rb->seenVersion_ = rb->transform()->version();
    for (Collider* c : rb->solids_) c->seenVersion_ = c->transform()->version();
    for (Collider* c : rb->triggers_) c->seenVersion_ = c->transform()->version();
}

// ---- stepping ----------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    if (!rb->built_) return;
    ApplySettings(rb, false);
    btRigidBody* body = rb->bulletBody();
    Transform* t = rb->transform();
    const bool moved = t->version() != rb->seenVersion_;
    if (moved || rb->hasMovePosition_ || rb->hasMoveRotation_) {
        // An outside move replaces the simulated pose, and a pending move then overrides its own
        // part. With only a position pending and an unmoved transform, the simulated rotation is
        // kept.
        Vector3 p = moved ? t->position() : rb->position();
        Quaternion q = moved ? t->rotation() : rb->rotation();
        if (rb->hasMovePosition_) p = rb->movePosition_;
        if (rb->hasMoveRotation_) q = rb->moveRotation_;
        const btTransform pose = BodyPose(p, q, rb->bodyCom_);
        body->setWorldTransform(pose);
        if (!rb->isKinematic) {
            // A dynamic body is teleported; a kinematic one sweeps there in the step.
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
            // Drops the interpolation history, so Interpolate does not blend across the teleport.
            rb->hasPrevPose_ = false;
        }
        // Only requested moves need WriteBack for a kinematic body; one moved through its
        // transform already shows the right pose there.
        rb->kinematicMoved_ = rb->isKinematic && (rb->hasMovePosition_ || rb->hasMoveRotation_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        rb->seenVersion_ = t->version();
        UpdateRidingTriggers(rb);
    }
    if (!rb->isKinematic) {
        btVector3 w = body->getAngularVelocity();
        const float maxW = std::max(rb->maxAngularVelocity, 0.0f);
        // Scales the spin down and keeps its axis: a limit of 7 and a speed of 14 give a factor of
        // 0.5. The test holds only for a nonzero speed, so the division is defined even with a
        // limit of 0.
        if (w.length2() > maxW * maxW) body->setAngularVelocity(w * (maxW / w.length()));
        if (rb->constraints != RigidbodyConstraints::None) {
            body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
            body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
        }
    }
    rb->preStepVelocity_ = FromBt(body->getLinearVelocity());
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->built_ || !rb->body_->inWorld) continue;
        if (rb->isKinematic && !rb->kinematicMoved_) continue;
        rb->kinematicMoved_ = false;
        const Vector3 p = rb->position();
        const Quaternion q = rb->rotation();
        if (rb->interpolation != RigidbodyInterpolation::None) {
            // With no history both poses start at the current one, so blending stands still until
            // the next step.
            if (!rb->hasPrevPose_) {
                rb->currPosition_ = p;
                rb->currRotation_ = q;
                rb->hasPrevPose_ = true;
            }
            rb->prevPosition_ = rb->currPosition_;
            rb->prevRotation_ = rb->currRotation_;
            rb->currPosition_ = p;
            rb->currRotation_ = q;
        }
        Transform* t = rb->transform();
        // Skipping an unchanged pose avoids a needless transform write. An interpolated transform
        // usually differs from the simulated pose and is set back to it here.
        if (t->version() == rb->seenVersion_ && t->position() == p && t->rotation() == q) continue;
        t->SetPositionAndRotation(p, q);
        MarkSeen(rb);
    }
}

void PhysicsWorld::Interpolate() {
    const float fdt = Time::fixedDeltaTime;
    if (fdt <= 0) return;
    const float since = std::max(0.0f, Time::time - Time::fixedTime);
    for (Rigidbody* rb : bodies_) {
        if (!rb->built_ || rb->isKinematic || rb->interpolation == RigidbodyInterpolation::None || !rb->hasPrevPose_)
            continue;
        Transform* t = rb->transform();
        if (t->version() != rb->seenVersion_) continue;  // moved by someone else this frame
        Vector3 p;
        Quaternion q;
        if (rb->interpolation == RigidbodyInterpolation::Interpolate) {
            // Shows a pose between the last two steps: with a step of 0.02 and 0.005 elapsed,
            // alpha is 0.25, a quarter of the way from previous to current.
            const float alpha = std::clamp(since / fdt, 0.0f, 1.0f);
            p = Vector3::Lerp(rb->prevPosition_, rb->currPosition_, alpha);
            q = Quaternion::Slerp(rb->prevRotation_, rb->currRotation_, alpha);
        } else {
            // Extrapolation runs ahead of the last step along the velocity, without an upper limit
            // on the elapsed time, and holds the rotation.
            p = rb->currPosition_ + rb->velocity() * since;
            q = rb->currRotation_;
        }
        t->SetPositionAndRotation(p, q);
        // Marks the displayed pose as the world's own write, so the next SyncBody keeps the
        // simulated pose instead of teleporting the body to the blended one.
        MarkSeen(rb);
    }
}

}  // namespace platform
