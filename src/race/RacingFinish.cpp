/*
 * Settles the player's finishing place from the computer cars that crossed first plus the player's
 * rank among those still listed. Computer cars are removed as they arrive.
 */
#include "race/RacingFinish.h"

#include "level/ClearSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "race/CheckPointDetectionScript.h"
#include "race/RankingManagerScript.h"

void RacingFinish::Start() {
    LevelWon = true;
    if (!celebrationSound) celebrationSound = GetComponent<platform::AudioSource>();
}

void RacingFinish::OnTriggerEnter(platform::Collider* other) {
    if (!other) return;
    if (platform::CarController* vehicle = clear_sequence::PlayerVehicle(other)) {
        // Later contacts of the player's vehicle stop here, so the place is fixed and the
        // celebration starts at most once.
        if (finished_) return;
        finished_ = true;
        // Without a ranking manager the player simply comes right behind the cars already in.
        place_ = carsFinished_ + 1;
        entrants_ = carsFinished_ + 1;
        if (RankingManagerScript* ranking = RankingManagerScript::instance) {
            // With 2 cars in and 4 listed there are 6 entrants, and a position of 1 gives place 3.
            // The sum holds only if finished cars have left the list.
            entrants_ = carsFinished_ + static_cast<int>(ranking->cars.size());
            if (CarRankingScript* own = CheckPointDetectionScript::RankingOf(other)) place_ = carsFinished_ + own->position;
        }
        clear_sequence::HoldAt(vehicle, transform(), 1.0f);
        if (LevelWon) StartCoroutine(clear_sequence::Celebrate(levelManager, particleEffect, celebrationSound));
        return;
    }
    if (other->CompareTag("Car")) {
        platform::Rigidbody* rb = other->attachedRigidbody();
        platform::GameObject* car = rb ? rb->gameObject() : other->gameObject();
        // Cars arriving after the player are still destroyed but no longer counted.
        if (!finished_) ++carsFinished_;
        platform::Destroy(car);
    }
}

void RacingFinish::Reflect(platform::ComponentBuilder<RacingFinish>& r) {
    r.FIELD(levelManager);
    r.FIELD(particleEffect);
    r.FIELD(celebrationSound);
    r.FIELD(LevelWon);
}
