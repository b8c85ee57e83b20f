// The finish line of a race: the player's vehicle is held on the line and,
// the race being won, celebrated and cleared; a computer car crossing it
// leaves the race (its object is destroyed).
#pragma once

#include "level/GameControllerNEW.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class RacingFinish : public platform::Behaviour {
public:
    CARPARK_REFLECT(RacingFinish);
    platform::Ref<GameControllerNEW> levelManager;
    platform::Ref<platform::GameObject> particleEffect;
    platform::Ref<platform::AudioSource> celebrationSound;
    bool LevelWon = false;

    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;

    bool finished() const { return finished_; }
    // The player's place at the finish (1 for a win; 0 before it crossed)
    // and how many cars raced: the computer cars that finished first count
    // ahead of it, the rest by the ranking.
    int place() const { return place_; }
    int entrants() const { return entrants_; }

private:
    int carsFinished_ = 0;
    int place_ = 0;
    int entrants_ = 0;
    // A vehicle of several colliders crosses once.
    bool finished_ = false;
};
