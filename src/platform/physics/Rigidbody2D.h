// A body of the 2D world. Its pose is its transform's (X, Y and the angle
// about Z); the 2D world moves dynamic and kinematic bodies by their velocity
// each fixed step and pushes dynamic ones out of what they hit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2DTypes.h"

namespace platform {

class Rigidbody2D : public Behaviour {
public:
    CARPARK_REFLECT(Rigidbody2D);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    // False takes the body and its colliders out of the simulation and queries.
    bool simulated = true;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    // Degrees per second, counter-clockwise.
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float w) { angularVelocity_ = w; }
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    Vector2 position() const;
    float rotation() const;  // degrees about Z
    // Moves there in the next step.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    Vector2 force_;
    float torque_ = 0.0f;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0.0f;
    int index_ = -1;
};

}  // namespace platform
