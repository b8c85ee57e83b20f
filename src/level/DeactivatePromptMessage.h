// The prompt that asks the player to raise the fifth wheel: its pointers
// ("Point1", "Point2") are taken and hidden a second after start, and the
// prompt goes when the car leaves the trigger. A Raycaster shows it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

class DeactivatePromptMessage : public platform::Behaviour {
public:
    CARPARK_REFLECT(DeactivatePromptMessage);
    platform::Ref<platform::GameObject> DeactivatePromptMsg;
    platform::Ref<platform::GameObject> Point1;
    platform::Ref<platform::GameObject> Point2;

    void Start() override;
    void OnTriggerExit(platform::Collider* other) override;
    void FindPoints();
    // Shows or hides the prompt (and swaps the pointers when shown).
    void ShowPrompt(bool on);
};
