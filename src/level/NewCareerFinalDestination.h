// A destination of a taxi run: a trigger that fires once. The player's
// vehicle arriving at a plain destination clears the level after the
// celebration; with passengers aboard it is held there while they get out,
// and the level clears after PassangerExitAnimationTime (a final stop) or
// the vehicle is let go again for the next leg (an intermediate stop,
// which then shows `nextDestination`). Another car driving in fails the
// level.
#pragma once

#include "level/GameControllerNEW.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/vehiclekit/CarController.h"

class NewCareerFinalDestination : public platform::Behaviour {
public:
    CARPARK_REFLECT(NewCareerFinalDestination);
    platform::Ref<GameControllerNEW> levelManager;
    platform::Ref<platform::GameObject> particleEffect;
    platform::Ref<platform::GameObject> cubeParts;
    platform::Ref<platform::AudioSource> celebrationSound;
    bool IsPassangerToEnterCar = false;
    bool isFinalDestination = true;
    float PassangerExitAnimationTime = 0.0f;
    // The stop after this one, shown when an intermediate stop lets the
    // vehicle go.
    platform::Ref<platform::GameObject> nextDestination;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;

    // Shows the destination (its object); bound to the pick-up's release.
    void Show();

    // True once a vehicle or a car has reached it.
    bool reached() const { return reached_; }

private:
    platform::Routine Complete(float wait);
    platform::Routine LetGo();
    void SetTriggerEnabled(bool on);

    platform::Ref<platform::CarController> vehicle_;
    bool reached_ = false;
};
