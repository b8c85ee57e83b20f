/*
 * Gives game code one Bullet rigid body to steer through a component. Enabling and disabling pass
 * the component to PhysicsWorld, and poses are read from the Bullet body once built_ is set, from
 * the transform until then. Velocities and forces reach the Bullet body at once, whereas move
 * targets are only recorded and centre-of-mass changes are queued as rebuilds. The Bullet frame
 * sits at the centre of mass, so pose code converts through bodyCom_.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // A negative index_ means the world's list does not hold this body, so there is nothing to
    // take out.
    if (index_ >= 0) PhysicsWorld::Get()->RemoveRigidbody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get()->AddRigidbody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get()->RemoveRigidbody(this); }

btRigidBody* Rigidbody::bulletBody() const { return body_ ? static_cast<btRigidBody*>(body_->object.get()) : nullptr; }

// Stricter than bulletBody(): a body that exists but is out of the world gives null too, so forces
// on it are dropped while its velocity can still be read.
btRigidBody* Rigidbody::LiveBody() const {
    btRigidBody* b = bulletBody();
    return b && body_->inWorld ? b : nullptr;
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = bulletBody();
    return b ? FromBt(b->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Must come first: the body is used below without a null test.
    PhysicsWorld::Get()->EnsureBody(this);
    btRigidBody* b = bulletBody();
    // The factor works per axis, so a locked axis gets no speed: (3, 4, 5) with factor (1, 0, 1)
    // becomes (3, 0, 5).
    b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
    if (!isKinematic) b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = bulletBody();
    return b ? FromBt(b->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    PhysicsWorld::Get()->EnsureBody(this);
    btRigidBody* b = bulletBody();
    b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
    if (!isKinematic) b->activate(true);
}

Vector3 Rigidbody::position() const {
    btRigidBody* b = bulletBody();
    if (!b || !built_) return transform()->position();
    const btTransform& t = b->getWorldTransform();
    // Undoes the offset to the centre of mass: with bodyCom_ (0, 0.5, 0), no rotation and a Bullet
    // origin of (0, 1.5, 0), the position is (0, 1, 0).
    return FromBt(t.getOrigin() - t.getBasis() * ToBt(bodyCom_));
}

Quaternion Rigidbody::rotation() const {
    btRigidBody* b = bulletBody();
    if (!b || !built_) return transform()->rotation();
    return FromBt(b->getWorldTransform().getRotation());
}

// Moves the transform first, which is all that happens before the body is built. The pose uses
// bodyCom_ rather than com_, because com_ may already hold a value that still waits for a rebuild.
void Rigidbody::Teleport(Vector3 p, Quaternion q) {
    transform()->SetPositionAndRotation(p, q);
    btRigidBody* b = bulletBody();
    if (!b || !built_) return;
    const btTransform t = BodyPose(p, q, bodyCom_);
    b->setWorldTransform(t);
    b->setInterpolationWorldTransform(t);
    // Drops the earlier step's pose, so that interpolation does not blend across the jump.
    hasPrevPose_ = false;
    PhysicsWorld::Get()->WakeBody(this);
}

void Rigidbody::SetPosition(Vector3 p) { Teleport(p, rotation()); }
void Rigidbody::SetRotation(Quaternion q) { Teleport(position(), q.normalized()); }

// Only records the target; a second call before it is used replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = LiveBody();
    if (!b || isKinematic) return;
    const btVector3 f = ToBt(force);
    // Bullet stores the inverse mass; zero there stands for a body forces cannot move, and m = 0
    // avoids the division.
    const btScalar m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Bullet divides by the mass again when it integrates: 10 on a mass of 1200 is applied as
        // 12000 and accelerates the body by 10.
        case ForceMode::Acceleration: b->applyCentralForce(f * m); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // Setting a velocity bypasses the linear factor that Bullet applies to forces and
        // impulses, so it is multiplied in here.
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = LiveBody();
    if (!b || isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration with the body's inertia.
            const btMatrix3x3 inv = b->getInvInertiaTensorWorld();
            const btScalar det = inv.determinant();
            // A singular tensor, such as one with no inverse inertia about an axis, has no
            // inverse; the torque is then skipped.
            if (det != 0) b->applyTorque(inv.inverse() * t);
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    btRigidBody* b = LiveBody();
    if (!b || isKinematic) return;
    const btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass, in world axes.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    const btScalar m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * m, rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        // Scaling by the mass makes the linear change equal f: with mass 2 and f = 3, the impulse
        // of 6 adds 3. The spin gained still depends on the lever arm and the inertia.
        case ForceMode::VelocityChange: b->applyImpulse(f * m, rel); break;
    }
    b->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* b = bulletBody();
    if (!b) return Vector3::zero();
    // Despite its name, the Bullet call takes an offset in world axes from the centre of mass, and
    // adds the spin's share to the linear velocity.
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(position() + rotation() * localPoint);
}

Vector3 Rigidbody::centerOfMass() const { return com_; }

void Rigidbody::SetCenterOfMass(Vector3 local) {
    comSet_ = true;
    com_ = local;
    // The Bullet body keeps its old centre until the rebuild. Outside the world's list nothing is
    // queued and only the fields change.
    if (index_ >= 0) PhysicsWorld::Get()->QueueRebuild(this);
}

void Rigidbody::ResetCenterOfMass() {
    // com_ is left as it is, so centerOfMass() returns the earlier value until com_ is written
    // again.
    comSet_ = false;
    if (index_ >= 0) PhysicsWorld::Get()->QueueRebuild(this);
}

// Uses the centre the body was built with, so it matches the simulation even while a new one
// waits.
Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * bodyCom_; }

Vector3 Rigidbody::inertiaTensor() const { return inertia_ * mass; }

void Rigidbody::Sleep() {
    btRigidBody* b = bulletBody();
    if (!b || isKinematic) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setter ignores the change on a body whose deactivation is
    // disabled.
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (bulletBody() && !isKinematic) bulletBody()->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = bulletBody();
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

// Lists only the settings; velocities, the chosen centre of mass and pending moves are not among
// the reflected fields.
void Rigidbody::Reflect(ComponentBuilder<Rigidbody>& r) {
    r.FIELD(mass);
    r.FIELD(drag);
    r.FIELD(angularDrag);
    r.FIELD(useGravity);
    r.FIELD(isKinematic);
    r.FIELD(detectCollisions);
    r.FIELD(interpolation);
    r.FIELD(constraints);
    r.FIELD(collisionDetectionMode);
    r.FIELD(maxAngularVelocity);
}

}  // namespace platform
