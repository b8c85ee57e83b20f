/*
 * Shows tutorial panels and plays the button animations that go with them. Start handles the
 * engine panel, while AccTutTurnON and GearTutON each schedule their prompt after kPromptDelay.
 * CloseTutorials hides all three panels and kills the animations.
 */
#include "level/TutorialEngine.h"

#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

void TutorialEngine::Start() {
    const platform::Scene* scene = platform::SceneManager::GetActiveScene();
    // Only the scene with the first mission's build index gets the engine panel; the latch below
    // is set in every scene.
    if (scene && scene->buildIndex == kFirstMissionBuildIndex && EngineTutorialPanel)
        EngineTutorialPanel->SetActive(true);
    isOnce = true;
}

void TutorialEngine::AccTutTurnON() {
    if (!isOnce) return;
    // isOnce being true means the gas prompt is still due. It is cleared before the delay, so a
    // second call within that second schedules nothing.
    isOnce = false;
    Invoke(&TutorialEngine::ShowAccTutorial, kPromptDelay);
}

void TutorialEngine::ShowAccTutorial() {
    if (AccTutorialPanel) AccTutorialPanel->SetActive(true);
    if (GasBtn) GasBtn->DOPlay();
}

// Has no such latch, so each call schedules the gear prompt.
void TutorialEngine::GearTutON() { Invoke(&TutorialEngine::ShowGearTutorial, kPromptDelay); }

void TutorialEngine::ShowGearTutorial() {
    if (GearTutPanel) GearTutPanel->SetActive(true);
    for (auto& b : GearBtns)
        if (b) b->DOPlay();
}

void TutorialEngine::CloseTutorials() {
    for (auto* panel : {EngineTutorialPanel.get(), AccTutorialPanel.get(), GearTutPanel.get()})
        if (panel) panel->SetActive(false);
    if (GasBtn) GasBtn->DOKill();
    for (auto& b : GearBtns)
        if (b) b->DOKill();
}

void TutorialEngine::Reflect(platform::ComponentBuilder<TutorialEngine>& r) {
    r.FIELD(EngineTutorialPanel);
    r.FIELD(AccTutorialPanel);
    r.FIELD(GasBtn);
    r.FIELD(GearTutPanel);
    r.FIELD(GearBtns);
    r.FIELD(isOnce);
    r.METHOD(AccTutTurnON);
    r.METHOD(GearTutON);
    r.METHOD(ShowAccTutorial);
    r.METHOD(ShowGearTutorial);
    r.METHOD(CloseTutorials);
}
