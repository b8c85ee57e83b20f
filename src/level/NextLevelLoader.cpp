/*
 * Adds one to the active scene's build index, so scene 4 leads to scene 5; with no active scene
 * nothing is loaded.
 */
#include "level/NextLevelLoader.h"

#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

void NextLevelLoader::LoadNextLevel() {
    const platform::Scene* scene = platform::SceneManager::GetActiveScene();
    if (!scene) return;
    platform::SceneManager::LoadScene(scene->buildIndex + 1);
}

void NextLevelLoader::Reflect(platform::ComponentBuilder<NextLevelLoader>& r) { r.METHOD(LoadNextLevel); }
