// A simulated body: the compound of the colliders in its object tree that
// have no nearer Rigidbody. Fields are read by the world before each fixed
// step; velocities and forces act on the Bullet body at once.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;

namespace platform {

class Collider;
class PhysicsWorld;
struct PhysicsBody;

class Rigidbody : public Behaviour {
public:
    CARPARK_REFLECT(Rigidbody);
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    // Linear and angular damping per second (0 = none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // False takes the body out of every contact and trigger.
    bool detectCollisions = true;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    // Radians per second; faster spins are clamped before each step.
    float maxAngularVelocity = 7.0f;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 w);

    // The simulated pose (the transform may show an interpolated one).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body and its transform.
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // Moves the body to the pose in the next step; a kinematic body sweeps
    // there with the matching velocity, so it pushes what is in the way.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    // In the body's local space. Derived from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass.
    Vector3 inertiaTensor() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The Bullet body (for the vehicle package). Null before the body has
    // been enabled once. Its frame sits at the centre of mass.
    btRigidBody* bulletBody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsContacts;

    struct Applied {
        float mass = -1, drag = -1, angularDrag = -1, maxAngular = -1, dt = -1;
        int constraints = -1, cdm = -1;
        bool useGravity = false, isKinematic = false, detectCollisions = false;
        bool operator==(const Applied&) const = default;
    };

    btRigidBody* LiveBody() const;
    void Teleport(Vector3 p, Quaternion q);

    std::unique_ptr<PhysicsBody> body_;
    std::vector<Collider*> solids_;    // colliders in the compound, by child index once built
    std::vector<Collider*> triggers_;  // trigger colliders riding on this body
    int index_ = -1;                   // slot in the world's body list, -1 when not in it
    bool queued_ = false;
    bool built_ = false;
    bool comSet_ = false;
    Vector3 com_;                      // local centre of mass asked for or derived
    Vector3 bodyCom_;                  // the one the Bullet body was built with
    Vector3 inertia_{1, 1, 1};         // per unit mass
    Applied applied_;
    // The Bullet body's pose (basis rows, then origin) its riding triggers
    // were last placed from; riders are placed again when it or they change.
    float ridersPlacedFrom_[12] = {};
    bool ridersPlaced_ = false;
    uint64_t seenVersion_ = 0;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    bool kinematicMoved_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 preStepVelocity_;
    // Interpolation: the poses of the last two steps.
    Vector3 prevPosition_, currPosition_;
    Quaternion prevRotation_, currRotation_;
    bool hasPrevPose_ = false;
};

}  // namespace platform
