/*
 * Runs the puzzle start-up and, on a click, swaps the board in the scene for a randomly picked
 * level of difficulty 0, with its own colour as the only feedback.
 */
#include "puzzle/TestGame.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/slidebox.h"

namespace Velkor_slidebox {

using namespace platform;

void TestGame::Start() {
    GameManager::getInstance()->init();
}

void TestGame::tint(float r, float g, float b) {
    // The material is touched only when the object has no SpriteRenderer.
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = Color(r, g, b, 1);
    else if (auto* rend = GetComponent<Renderer>())
        if (auto m = rend->material()) m->SetColor(Color(r, g, b, 1));
}

void TestGame::OnPointerClick(PointerEventData&) {
    GameData* gd = GameData::getInstance();
    gd->isLock = false;
    tint(1, 1, 1);
    GameObject* go = GameObject::Find("slidebox");
    auto* builder = go ? go->GetComponent<slidebox>() : nullptr;
    if (!builder) return;
    // The old board is removed without a rebuild, so that difficulty and level are in place before
    // init() starts the build that reads them.
    builder->clear(false);
    GameData::difficulty = 0;
    gd->cLevel = Random::Range(0, GameData::totalLevel[0]);
    builder->init();
}

void TestGame::win() {
    tint(1, 0, 0);
    GameData::getInstance()->isWin = true;
}

void TestGame::Reflect(platform::ComponentBuilder<TestGame>& r) {
    r.METHOD(win);
}

}  // namespace Velkor_slidebox
