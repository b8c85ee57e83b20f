/*
 * Keeps the state of a 2D body as plain fields for PhysicsWorld2D, with no engine body behind it.
 * The pose is read from the transform; forces and move targets wait in fields, while impulses
 * change the velocities at once.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace platform {

Rigidbody2D::~Rigidbody2D() {
    if (index_ >= 0) PhysicsWorld2D::Get()->RemoveBody(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get()->AddBody(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld2D::Get()->RemoveBody(this); }

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }

void Rigidbody2D::MovePosition(Vector2 p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        force_ += force;
    else
        velocity_ += force / (mass > 0 ? mass : 1e-4f);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    // Treated as a unit disc of the body's mass (inertia m/2).
    const float inertia = (mass > 0 ? mass : 1e-4f) * 0.5f;
    // The impulse gives radians per second, converted to the stored degrees: mass 2 has inertia 1,
    // so an impulse of 1 adds about 57.3.
    if (mode == ForceMode2D::Force)
        torque_ += torque;
    else
        angularVelocity_ += torque / inertia * Mathf::Rad2Deg;
}

void Rigidbody2D::Reflect(ComponentBuilder<Rigidbody2D>& r) {
    r.FIELD(bodyType);
    r.FIELD(mass);
    r.FIELD(gravityScale);
    r.FIELD(drag);
    r.FIELD(angularDrag);
    r.FIELD(constraints);
    r.FIELD(simulated);
}

}  // namespace platform
