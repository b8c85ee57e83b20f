/*
 * Walks an ordered list of checkpoints, with counter as the position. Start arms the entry at
 * counter; each Triggered call hides the current one and arms the next, until the last call paints
 * the walls, stores the flag and sets finished_. IsCurrent tells a checkpoint whether it is the
 * one awaited. The static isPark flag is a second way to get the walls painted, handled in Update.
 */
#include "level/Checkpoints.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "store/StoreKeys.h"

using platform::GameObject;
using platform::PlayerPrefs;

void Checkpoints::SetTrigger(GameObject* checkpoint, bool on) {
    if (!checkpoint) return;
    if (auto* box = checkpoint->GetComponent<platform::BoxCollider>()) box->SetEnabled(on);
}

void Checkpoints::Start() {
    // With no route to drive, finished_ makes IsCurrent and Triggered turn down every later
    // crossing.
    if (Checkpoint.empty() || !Checkpoint[0]) {
        PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 1);
        finished_ = true;
        return;
    }
    // All boxes go off before the current one goes on, so checkpoints further along do not react
    // early.
    for (auto& c : Checkpoint) SetTrigger(c.get(), false);
    SetTrigger(Checkpoint[counter].get(), true);
    PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 0);
}

bool Checkpoints::IsCurrent(const GameObject* checkpoint) const {
    return !finished_ && checkpoint && counter >= 0 && counter < static_cast<int>(Checkpoint.size()) &&
           Checkpoint[counter].get() == checkpoint;
}

void Checkpoints::Triggered() {
    if (finished_ || counter < 0 || counter >= static_cast<int>(Checkpoint.size())) return;
    const int last = static_cast<int>(Checkpoint.size()) - 1;
    if (GameObject* current = Checkpoint[counter].get()) current->SetActive(false);
    // With three entries last is 2: crossings at counter 0 and 1 move on, and the one at 2
    // finishes the route.
    if (counter == last) {
        PaintWalls();
        PlayerPrefs::SetInt(StoreKeys::AllCheckpoints, 1);
        finished_ = true;
        return;
    }
    ++counter;
    if (GameObject* next = Checkpoint[counter].get()) {
        // Without a Green material the next checkpoint keeps its look but is still shown and
        // armed.
        if (auto* r = next->GetComponent<platform::MeshRenderer>(); r && Green) r->SetSharedMaterial(Green);
        next->SetActive(true);
        SetTrigger(next, true);
    }
}

void Checkpoints::PlayCheckpointSound() {
    // A stored value of 0 means sound is on; any other value mutes it.
    if (PlayerPrefs::GetInt(StoreKeys::Sound) != 0) return;
    if (auto* source = GetComponent<platform::AudioSource>()) source->Play();
}

void Checkpoints::PaintWalls() {
    if (!Green) return;
    for (auto& wall : parkingWalls) {
        if (!wall) continue;
        for (auto* r : wall->GetComponents<platform::MeshRenderer>()) r->SetSharedMaterial(Green);
    }
}

void Checkpoints::Update() {
    if (isPark) PaintWalls();
    // Clearing the flag makes one raise paint the walls once instead of every frame.
    isPark = false;
}

void Checkpoints::Reflect(platform::ComponentBuilder<Checkpoints>& r) {
    r.FIELD(Checkpoint);
    r.FIELD(Green);
    r.FIELD(parkingWalls);
    r.METHOD(Triggered);
}
