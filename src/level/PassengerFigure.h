// A passenger of a taxi run drawn with primitive parts (body, head, arms,
// legs), posed by its animator's bools: "isWalk" walks it to `walkTarget`
// (then fires onArrive once), "isEnter" bends it into the car, "isSit"
// seats it (its collider off for good: it rides inside the car), "isExit"
// stands it beside the car and fires onExited once after exitTime seconds,
// "isWalkaway" walks it to `walkAwayTarget`.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class PassengerFigure : public platform::Behaviour {
public:
    CARPARK_REFLECT(PassengerFigure);
    enum class Pose { Idle, Walk, Enter, Sit, Exit, WalkAway };

    platform::Ref<platform::Transform> walkTarget;
    platform::Ref<platform::Transform> walkAwayTarget;
    float walkSpeed = 1.4f;
    float exitTime = 1.5f;
    platform::Event<> onArrive;
    platform::Event<> onExited;
    platform::Ref<platform::Transform> body, legL, legR, armL, armR;

    void Update() override;
    // Sets "isWalk" (a scene's event sends a second passenger on its way).
    void StartWalking();

    Pose pose() const { return pose_; }
    static Pose PoseOf(const platform::Animator& a);

private:
    // Walks towards `to`; true once there.
    bool WalkTo(const platform::Transform* to, float dt);
    void Limbs(float legs, float arms, float lean, float drop);

    Pose pose_ = Pose::Idle;
    float phase_ = 0.0f;
    float exitFor_ = 0.0f;
    platform::Vector3 exitTo_;
    bool arrived_ = false;
    bool exited_ = false;
    bool boarded_ = false;
};
