/*
 * Casts one ray per physics step and drives the prompt from the result; without a prompt it
 * returns before casting.
 */
#include "level/Raycaster.h"

#include "level/FinalParking5thWheelLevels.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

void Raycaster::FixedUpdate() {
    DeactivatePromptMessage* prompt = _deactivatePromptMessage.get();
    if (!prompt) return;
    const bool hit = platform::Physics::Raycast(transform()->position(), transform()->forward(), _distance, kLayerMask);
    // A hit while isCarPosRestored1 is set matches neither branch, so the prompt keeps its last
    // state.
    if (!hit)
        prompt->ShowPrompt(false);
    else if (!FinalParking5thWheelLevels::isCarPosRestored1)
        prompt->ShowPrompt(true);
}

void Raycaster::Reflect(platform::ComponentBuilder<Raycaster>& r) {
    r.FIELD(_deactivatePromptMessage);
    r.FIELD(_distance);
}
