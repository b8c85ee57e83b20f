#include "puzzle/TestGame.h"

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"

namespace Velkor_slidebox {

using namespace platform;

void TestGame::Start() {
    GameManager::getInstance()->init();
}

void TestGame::win() {
    if (auto* r = GetComponent<Renderer>())
        if (auto m = r->material()) m->SetColor(Color(1, 0, 0, 1));
    GameData::getInstance()->isWin = true;
}

void TestGame::Reflect(platform::ComponentBuilder<TestGame>& r) {
    r.METHOD(win);
}

}  // namespace Velkor_slidebox
