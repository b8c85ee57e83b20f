// The first career mission's tutorial prompts: start the engine (shown at
// start), then the gas pedal (once, after the engine starts), and the gear
// buttons when a level asks for them.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenAnimation.h"

class TutorialEngine : public platform::Behaviour {
public:
    CARPARK_REFLECT(TutorialEngine);
    static constexpr int kFirstMissionBuildIndex = 2;
    static constexpr float kPromptDelay = 1.0f;
    platform::Ref<platform::GameObject> EngineTutorialPanel;
    platform::Ref<platform::GameObject> AccTutorialPanel;
    platform::Ref<platform::TweenAnimation> GasBtn;
    platform::Ref<platform::GameObject> GearTutPanel;
    std::vector<platform::Ref<platform::TweenAnimation>> GearBtns;
    bool isOnce = false;

    void Start() override;
    void AccTutTurnON();
    void GearTutON();
    void ShowAccTutorial();
    void ShowGearTutorial();
    // The prompts' OK buttons: every prompt closes and its pointers stop.
    void CloseTutorials();
};
