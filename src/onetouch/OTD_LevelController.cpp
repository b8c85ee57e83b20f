/*
 * Picks the level to play from the stored number and makes it the only open one. Awake closes the
 * listed levels, bounds the stored index, moves the destination marker, opens the level and passes
 * it with its start point to the game controller. Reset fills the list that this index refers to.
 */
#include "onetouch/OTD_LevelController.h"

#include <algorithm>
#include <string>

#include "onetouch/OTD_GameController.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "store/OTD_PlayerPrefsManager.h"

int OTD_LevelController::LevelIndexFor(int stored) const {
    const int n = static_cast<int>(allLevels.size());
    // With five levels, a stored 7 gives 4 and a stored -2 gives 0; the empty list leaves first,
    // since clamp needs a valid range.
    if (n == 0) return -1;
    return std::clamp(stored, 0, n - 1);
}

void OTD_LevelController::Awake() {
    // Closing must come before Open: Close shows a level's toClose objects again, which would undo
    // what Open has hidden.
    for (const platform::Ref<OTD_Level>& level : allLevels)
        if (level) level->Close();
    const int stored = OTD_PlayerPrefsManager::GetSelectedLevel();
    const int index = LevelIndexFor(stored);
    // An empty slot in the list counts as no level too; the controller then receives nothing.
    if (index < 0 || !allLevels[static_cast<size_t>(index)]) {
        platform::Debug::LogError("OTD_LevelController: no level to open for SelectedLevel_OTD " +
                                  std::to_string(stored));
        return;
    }
    // A stored index past the list (an old store, a shorter build) opens the
    // nearest level instead of nothing.
    if (index != stored)
        platform::Debug::LogWarning("OTD_LevelController: SelectedLevel_OTD " + std::to_string(stored) +
                                    " is not a level here; opening level " + std::to_string(index));
    selectedLevel = allLevels[static_cast<size_t>(index)];
    instPoint = selectedLevel->instantiationPoint;
    if (LevelCompleteObject) {
        if (platform::Transform* d = selectedLevel->destinationPoint.get())
            LevelCompleteObject->transform()->SetPositionAndRotation(d->position(), d->rotation());
        destPoint = LevelCompleteObject->transform();
    }
    selectedLevel->Open();
    if (OTD_GameController* gc = gameController.get()) {
        gc->instPoint = instPoint;
        gc->currentLevel = selectedLevel;
    }
}

void OTD_LevelController::Reset() {
    allLevels.clear();
    platform::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        platform::GameObject* child = t->GetChild(i)->gameObject();
        child->name = std::to_string(i) + "_Level_OTD";
        // A child without a level is renamed but not listed, so names and indices can part: if
        // child 1 has none, "2_Level_OTD" sits at index 1.
        if (OTD_Level* level = child->GetComponent<OTD_Level>()) allLevels.push_back(level);
    }
    gameController = platform::GameObject::FindObjectOfType<OTD_GameController>(true);
}

void OTD_LevelController::Reflect(platform::ComponentBuilder<OTD_LevelController>& r) {
    r.FIELD(gameController);
    r.FIELD(allLevels);
    r.FIELD(LevelCompleteObject);
    r.FIELD(instPoint);
    r.FIELD(destPoint);
    r.FIELD(selectedLevel);
    r.METHOD(Reset);
}
