// The checkpoint route of a level: checkpoints crossed in order open the
// parking spot through the stored "AllCheckpoints" flag and turn the bay
// walls green. A route whose first entry is empty opens the spot at once.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

class Checkpoints : public platform::Behaviour {
public:
    CARPARK_REFLECT(Checkpoints);
    std::vector<platform::Ref<platform::GameObject>> Checkpoint;
    int counter = 0;
    std::shared_ptr<platform::Material> Green;
    std::vector<platform::Ref<platform::GameObject>> parkingWalls;

    // Raised by a parking spot that cleared the level.
    static inline bool isPark = false;

    void Start() override;
    void Update() override;

    void Triggered();
    // Plays the checkpoint sound when sound is on.
    void PlayCheckpointSound();

    // True for the checkpoint the route waits for; a crossed checkpoint and
    // a finished route take no more crossings.
    bool IsCurrent(const platform::GameObject* checkpoint) const;
    bool finished() const { return finished_; }

private:
    void PaintWalls();
    static void SetTrigger(platform::GameObject* checkpoint, bool on);
    bool finished_ = false;
};
