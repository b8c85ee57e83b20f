#include "puzzle/MainScript.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/slidebox.h"

namespace Velkor_slidebox {

using namespace platform;

void MainScript::Start() {
    // A game screen without a level list beside it builds its board at once.
    if (!GameObject::Find("all_level")) init();
    GameData::getInstance()->main = this;
}

void MainScript::OnDestroy() {
    GameData* gd = GameData::getInstance();
    if (gd->main.get() == this) gd->main = nullptr;
}

void MainScript::init() {
    GameObject* go = GameObject::Find("slidebox");
    auto* builder = go ? go->GetComponent<slidebox>() : nullptr;
    if (!builder) {
        Debug::LogError("MainScript: no \"slidebox\" board builder in the scene");
        return;
    }
    builder->init();
}

void MainScript::gameWin() {
    GameManager* gm = GameManager::getInstance();
    gm->playSfx("win");
    GameData* gd = GameData::getInstance();
    gd->isWin = true;
    gd->recordWin(GameData::difficulty, gd->cLevel);
    gm->submitGameCenter();
}

void MainScript::Reflect(platform::ComponentBuilder<MainScript>& r) {
    r.FIELD(timeCount);
    r.METHOD(init);
    r.METHOD(gameWin);
}

}  // namespace Velkor_slidebox
