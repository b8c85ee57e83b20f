/*
 * Moves and poses a figure each frame from its animator's bools, which other code sets to take it
 * through the ride. Update reduces the bools to one Pose, moves the figure if that pose calls for
 * it, and hands swing and lean angles to Limbs. phase_ is the shared walking clock: WalkTo
 * advances it, and setting it to 0 brings the limbs to rest. Three latches keep arrival, boarding
 * and exit from happening twice.
 */
#include "level/PassengerFigure.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

using platform::Quaternion;
using platform::Vector3;

// Tested from the last stage of the ride back to the first, so earlier bools may stay set: isWalk
// and isSit together give Sit.
PassengerFigure::Pose PassengerFigure::PoseOf(const platform::Animator& a) {
    if (a.GetBool("isWalkaway")) return Pose::WalkAway;
    if (a.GetBool("isExit")) return Pose::Exit;
    if (a.GetBool("isSit")) return Pose::Sit;
    if (a.GetBool("isEnter")) return Pose::Enter;
    if (a.GetBool("isWalk")) return Pose::Walk;
    return Pose::Idle;
}

bool PassengerFigure::WalkTo(const platform::Transform* to, float dt) {
    // No target counts as having arrived, so a figure without one still fires onArrive when told
    // to walk.
    if (!to) return true;
    platform::Transform* t = transform();
    Vector3 d = to->position() - t->position();
    // Height is left out, so the figure keeps its own and a target at another height can still be
    // reached.
    d.y = 0.0f;
    const float left = d.magnitude();
    if (left < 0.05f) return true;
    const Vector3 dir = d / left;
    // The step is capped at the distance left so it can't overshoot; at 1.4 speed and a 0.02 s
    // frame it is 0.028.
    t->SetPositionAndRotation(t->position() + dir * std::fmin(left, walkSpeed * dt),
                              Quaternion::LookRotation(dir, Vector3(0, 1, 0)));
    // The swing keeps pace with the speed: at 1.4 the phase grows by 5.6 radians a second, a
    // little under one full swing.
    phase_ += dt * walkSpeed * 4.0f;
    return false;
}

void PassengerFigure::Limbs(float legs, float arms, float lean, float drop) {
    const float swing = std::sin(phase_);
    // Legs swing against each other, and each arm against the leg on its side. drop works as a
    // switch: above 0 it turns both legs by a further -80 degrees, whatever its size.
    if (legL) legL->SetLocalRotation(Quaternion::Euler(Vector3(legs * swing - (drop > 0 ? 80.0f : 0.0f), 0, 0)));
    if (legR) legR->SetLocalRotation(Quaternion::Euler(Vector3(-legs * swing - (drop > 0 ? 80.0f : 0.0f), 0, 0)));
    if (armL) armL->SetLocalRotation(Quaternion::Euler(Vector3(-arms * swing, 0, 0)));
    if (armR) armR->SetLocalRotation(Quaternion::Euler(Vector3(arms * swing, 0, 0)));
    if (body) body->SetLocalRotation(Quaternion::Euler(Vector3(lean, 0, 0)));
}

void PassengerFigure::StartWalking() {
    if (auto* anim = GetComponent<platform::Animator>()) anim->SetBool("isWalk", true);
}

void PassengerFigure::Update() {
    auto* anim = GetComponent<platform::Animator>();
    if (!anim) return;
    const float dt = platform::Time::deltaTime;
    pose_ = PoseOf(*anim);
    switch (pose_) {
        case Pose::Idle: phase_ = 0.0f; Limbs(0, 0, 0, 0); break;
        case Pose::Walk:
            if (WalkTo(walkTarget.get(), dt)) {
                // With the phase at 0 the sine is 0, so the walking call to Limbs below leaves the
                // figure standing straight.
                phase_ = 0.0f;
                if (!arrived_) {
                    arrived_ = true;
                    onArrive.Invoke();
                }
            }
            Limbs(30, 25, 0, 0);
            break;
        case Pose::Enter: phase_ = 0.0f; Limbs(0, 0, 35, 0); break;
        case Pose::Sit:
            if (!boarded_) {
                boarded_ = true;
                for (auto* c : gameObject()->GetComponentsInChildren<platform::Collider>()) c->SetEnabled(false);
            }
            phase_ = 0.0f;
            Limbs(0, 0, 0, 1);
            break;
        case Pose::Exit: {
            // Out through the door on the seat's left, facing the way the car does.
            platform::Transform* t = transform();
            // exitFor_ is still 0 on the first exit frame, so the spot is taken once from the
            // seat; taken again later, it would move away with the figure.
            if (exitFor_ == 0.0f) {
                exitTo_ = t->position() - t->right() * 1.6f;
                exitTo_.y = 0.0f;  // down onto the road
            }
            const Vector3 d = exitTo_ - t->position();
            const float left = d.magnitude();
            // Covers 1.2 units a second, and the cap at 1 ends the move on the spot. The 0.02
            // limit also keeps the division away from zero.
            if (left > 0.02f) t->SetPosition(t->position() + d * std::fmin(1.0f, dt * 1.2f / left));
            phase_ = 0.0f;
            Limbs(0, 0, 0, 0);
            exitFor_ += dt;
            // Goes by time, not by arrival: 1.6 units sideways take about 1.33 s, within the
            // default exitTime of 1.5, but a shorter exitTime fires the event while the figure
            // still moves.
            if (!exited_ && exitFor_ >= exitTime) {
                exited_ = true;
                onExited.Invoke();
            }
            break;
        }
        case Pose::WalkAway:
            // Arrival here just stops the limbs; no event follows.
            if (WalkTo(walkAwayTarget.get(), dt)) phase_ = 0.0f;
            Limbs(30, 25, 0, 0);
            break;
    }
}

void PassengerFigure::Reflect(platform::ComponentBuilder<PassengerFigure>& r) {
    r.FIELD(walkTarget);
    r.FIELD(walkAwayTarget);
    r.FIELD(walkSpeed);
    r.FIELD(exitTime);
    r.FIELD(onArrive);
    r.FIELD(onExited);
    r.FIELD(body);
    r.FIELD(legL);
    r.FIELD(legR);
    r.FIELD(armL);
    r.FIELD(armR);
    r.METHOD(StartWalking);
}
